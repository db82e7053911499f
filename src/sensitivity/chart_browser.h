// The key loop of the chart screen: browsing the 69 charts, the comparison switch and
// step, the list, go, print and the save, until Esc.
#pragma once

#include "analyses/sensitivity_chart.h"
#include "shell/app.h"

namespace gux {

// Draws the frame, then the display after every key, until Esc. Nothing here runs the
// model: every value comes from the chart's store. `view` keeps its state on return.
void browse_chart(App& app, const SensitivityChart& chart, ChartView& view);

}  // namespace gux
