// The vehicle fleet table, choice 5 of the tables menu: its screen with the fleet list and
// its menu (edit the list, compute the table, return).
#pragma once

#include "shell/app.h"

namespace gux {

// Arms the continuing error handling, then shows the fleet screen and menu until the
// answer is neither 1 (the list editor) nor 2 (the computation).
void vehicle_fleet_table(App& app);

// The fleet screen: the caption rule, the list of ten rows and the menu, with the cursor
// at row 23, column 1.
void draw_fleet_screen(App& app);

}  // namespace gux
