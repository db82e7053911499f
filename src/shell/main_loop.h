// The main loop: draw the page screen, call the main menu, carry out the command.
#pragma once

#include <string>

#include "shell/app.h"
#include "shell/command_table.h"
#include "shell/main_menu.h"

namespace gux {

// Runs cycles until the exit prompt sets app.shell.quit. A Failure inside a command goes
// to the main error handling and the next cycle starts.
void run_main_loop(App& app, const CommandTable& commands);

// Carries out one command text as the dispatch table says: page requests, the
// input-mode-only rule for M, L, C and I, then the command's entry in `commands` (a
// command without an entry does nothing).
void dispatch(App& app, const CommandTable& commands, const std::string& command);

}  // namespace gux
