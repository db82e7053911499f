// The key loop of the matrix screen: browsing the 69 matrices, the comparison switch and
// cell, the list, go, print and the three saves, until Esc.
#pragma once

#include "analyses/sensitivity_matrix.h"
#include "shell/app.h"

namespace gux {

// Draws the frame, then the display after every key, until Esc. Nothing here runs the
// model: every value comes from the matrix's store. `view` keeps its state on return.
void browse_matrix(App& app, const SensitivityMatrix& matrix, MatrixView& view);

}  // namespace gux
