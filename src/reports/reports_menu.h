// The reports menu: the input data and results reports and print-outs, printed or saved
// as a text file, and the menu shown again after each one.
#pragma once

#include "shell/app.h"

namespace gux {

// Shows the menu until a selection or destination answer is out of range, the inputs a
// report of results needs are incomplete, or the user declines to replace a file; then
// returns to the main menu. Kinds that show results run the cost model first; its
// failures reach the main error handling.
void reports_menu(App& app);

}  // namespace gux
