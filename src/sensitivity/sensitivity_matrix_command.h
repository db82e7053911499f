// Choice 4 of the tables menu: the two-variable sensitivity matrix.
#pragma once

#include "shell/app.h"

namespace gux {

// The two variable choices and range dialogs, the 64 runs under the Working notice, then
// the matrix screen until Esc, which puts both inputs back (with the road-dependent
// refresh when one is V(8)) and runs the model again. A failure puts the inputs and
// results back exactly as they were.
void sensitivity_matrix(App& app);

}  // namespace gux
