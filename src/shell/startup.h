// Start-up: the intro screen, the language file, then the main loop until the exit prompt.
#pragma once

#include <string>
#include <vector>

#include "platform/screen.h"
#include "shell/command_table.h"
#include "shell/intro_screen.h"

namespace gux {

// Runs the program on `screen`; `args` are the words after the program name.
// Returns the exit status: 0 after the exit prompt, 1 after the fatal start-up message.
int run_gux(Screen& screen, const std::vector<std::string>& args, const CommandTable& commands);

// The fatal start-up message for a language file that is not there: the screen cleared,
// the program name on row 3 and the file name on row 6.
void show_fatal_startup_message(Screen& screen, const std::string& file_name);

}  // namespace gux
