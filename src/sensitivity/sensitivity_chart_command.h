// Choice 3 of the tables menu: the one-variable sensitivity chart.
#pragma once

#include "shell/app.h"

namespace gux {

// The variable choice and range dialog, the 11 runs under the Working notice, then the
// chart screen until Esc, which puts the input back (with the road-dependent refresh when
// it is V(8)) and runs the model again. A failure puts the inputs and results back
// exactly as they were.
void sensitivity_chart(App& app);

}  // namespace gux
