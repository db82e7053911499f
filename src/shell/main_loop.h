// The main loop: draw the page screen, call the main menu, carry out the command.
#pragma once

#include <string>

#include "shell/app.h"
#include "shell/command_table.h"

namespace gux {

// Runs cycles until the exit prompt sets app.shell.quit. A Failure inside a command goes
// to the main error handling and the next cycle starts.
void run_main_loop(App& app, const CommandTable& commands);

// Carries out one command text as the dispatch table says (page requests and the
// input-mode-only rule included).
void dispatch(App& app, const CommandTable& commands, const std::string& command);

// Draws the menu box and reads keys until a command is chosen; returns its text.
std::string main_menu(App& app);

}  // namespace gux
