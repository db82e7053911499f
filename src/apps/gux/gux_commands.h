// The command table of the interactive program: the shell's own commands and every
// feature reached from the main menu, registered with one another.
#pragma once

#include "shell/command_table.h"

namespace gux {

CommandTable gux_commands();

}  // namespace gux
