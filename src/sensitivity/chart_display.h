// The chart screen: its frame, written once, and the display of the current chart, drawn
// again after every key.
#pragma once

#include "analyses/sensitivity_chart.h"
#include "core/labels.h"
#include "platform/screen.h"

namespace gux {

// The frame with the caption " Sensitivity Chart " and the key legend.
void draw_chart_frame(Screen& screen);

// Rows 3 to 20 and 23: the caption of chart m, the variable and the comparison caption,
// one row per step with its value, shown value (black on white for the comparison step
// when the switch is on) and green bar, the axis, the scale and, with the switch on, the
// arrows' legend.
void draw_chart(Screen& screen, const LabelTables& labels, const SensitivityChart& chart,
                const ChartView& view);

}  // namespace gux
