// The List of Variables screen that every sensitivity analysis starts with.
#pragma once

#include "shell/app.h"

namespace gux {

// Clears the screen and shows the 66 entries in three columns of 22 under the red caption
// rule " List of Variables ": each list number in free format in black on green, then
// characters 4 to 28 of the input's label (4 to 16 in the third column) in bright white.
// Leaves the cursor at row 24, column 1, where the variable prompt follows.
void show_variable_list(App& app);

}  // namespace gux
