// The Save, Load and Files commands of the main menu. Their failures (a missing file, a
// full disk ...) leave as Failure for the main error handling; a failed save keeps the
// old file whole and a failed load keeps the data set.
#pragma once

#include "shell/app.h"
#include "shell/command_table.h"

namespace gux {

void save_command(App& app);   // S
void load_command(App& app);   // L, input pages only (the main loop sees to that)
void files_command(App& app);  // F

// Registers S, L and F.
void add_file_commands(CommandTable& table);

}  // namespace gux
