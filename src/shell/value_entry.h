// Value entry: the Input and Modify dialogs, page-1 validation and vehicle selection.
#pragma once

#include "shell/app.h"

namespace gux {

// The value entry dialog for item k of the current input page.
void value_entry_dialog(App& app, float k);

// Vehicle selection on input page 2: asks for a class and runs collect defaults.
void vehicle_selection(App& app);

}  // namespace gux
