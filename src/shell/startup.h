// Start-up: the intro screen, the language file, then the main loop until the exit prompt.
#pragma once

#include <string>
#include <vector>

#include "platform/screen.h"
#include "shell/command_table.h"

namespace gux {

// Runs the program on `screen`; `args` are the words after the program name.
// Returns the exit status: 0 after the exit prompt, 1 after the fatal start-up message.
int run_gux(Screen& screen, const std::vector<std::string>& args, const CommandTable& commands);

// The intro screen shown while the program starts.
void show_intro_screen(Screen& screen);

}  // namespace gux
