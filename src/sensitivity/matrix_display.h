// The matrix screen: its frame, written once, and the display of the current matrix,
// drawn again after every key.
#pragma once

#include "analyses/sensitivity_matrix.h"
#include "core/labels.h"
#include "platform/screen.h"

namespace gux {

// The frame with the caption " Sensitivity Matrix " and the key legend.
void draw_matrix_frame(Screen& screen);

// Rows 3 to 20 and 23: the caption of matrix m, the comparison caption over the rule of
// row 5, the column values, the eight rows with their row values in yellow and the cells
// in bright white (the comparison cell in black on white when the switch is on), the
// inputs' names, and the arrows' legend on row 23 when the switch is on.
void draw_matrix(Screen& screen, const LabelTables& labels, const SensitivityMatrix& matrix,
                 const MatrixView& view);

}  // namespace gux
