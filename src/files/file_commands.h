// The Save, Load and Files commands of the main menu.
#pragma once

#include "shell/app.h"
#include "shell/command_table.h"

namespace gux {

void save_command(App& app);   // S
void load_command(App& app);   // L
void files_command(App& app);  // F

// Registers S, L and F.
void add_file_commands(CommandTable& table);

}  // namespace gux
