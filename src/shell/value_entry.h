// Value entry: the Input and Modify dialogs, page-1 validation and vehicle selection.
#pragma once

#include "shell/app.h"

namespace gux {

// The value entry dialog for item k of the current input page; an item number that
// names no input there does nothing.
void value_entry_dialog(App& app, float k);

// Vehicle selection on input page 2: asks for a class and runs collect defaults.
void vehicle_selection(App& app);

// What Input and Modify do before any item: on page 2 the vehicle selection instead, on
// pages 3 to 9 the vehicle-not-chosen message while no class is chosen. True when one of
// them ran and the command has nothing more to do.
bool vehicle_first(App& app);

// True for a finite number without a fractional part: item and vehicle numbers.
bool is_whole_number(float x);

}  // namespace gux
