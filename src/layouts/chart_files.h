// The chart as it leaves the chart screen: the delimited chart file and the print layout,
// each with the values, bars and scale the view shows.
#pragma once

#include <string>

#include "analyses/sensitivity_chart.h"
#include "core/labels.h"
#include "core/text_channel.h"

namespace gux {

// What every chart writer reads.
struct ChartPage {
  const std::string& title;
  const LabelTables& labels;
  const SensitivityChart& chart;
  const ChartView& view;
};

// "Predicted Values", or with the switch on "Comparison in Percentage with Cell (" and
// the comparison step's value with "######.#_ _)_ ".
std::string chart_comparison_caption(const SensitivityChart& chart, const ChartView& view);

// "Chart  ", the chart number with "##_:_ " and characters 2 to 61 of its result's label.
std::string chart_caption(const ChartPage& page);

// The axis under the bars: "|", 13 "-", then three times "|" and 14 "-", and "|".
std::string chart_axis();

// The 24 lines of the delimited chart file.
void write_delimited_chart_file(TextChannel& out, const ChartPage& page);

// The print layout: 26 lines, mostly from column 12, and a form feed.
void write_chart_printout(TextChannel& out, const ChartPage& page);

}  // namespace gux
