// The sensitivity chart as an SVG picture: the view's chart as horizontal bars, one per
// step, on the scale the chart screen uses (L0 to L0 + W, zero always on it), with the
// step values, the shown values, the result's label and the comparison step when chosen.
#pragma once

#include <string>

#include "layouts/chart_files.h"

namespace gux {

// Where the bars lie, in pixels: a value v is drawn at kChartPlotLeft + (v - L0) / W times
// kChartPlotWidth; step s fills the row from kChartRowsTop + (s - 1) x kChartRowHeight.
inline constexpr double kChartPlotLeft = 140;
inline constexpr double kChartPlotWidth = 600;
inline constexpr double kChartRowsTop = 110;
inline constexpr double kChartRowHeight = 30;

// The whole picture: a self-contained SVG document in UTF-8.
std::string chart_svg(const ChartPage& page);

}  // namespace gux
