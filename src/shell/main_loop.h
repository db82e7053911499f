// The main loop: draw the page screen, call the main menu, carry out the command.
#pragma once

#include "shell/app.h"
#include "shell/command_table.h"
#include "shell/main_menu.h"

namespace gux {

// Runs cycles until the exit prompt sets app.shell.quit. A Failure inside a command goes
// to the main error handling and the next cycle starts.
void run_main_loop(App& app, const CommandTable& commands);

// Carries out one choice of the main menu: a page request shows that page of the display
// mode; a function key goes to the registered help; a command runs unless it is for the
// input pages and the result pages are shown. A command or key without an entry beeps.
void dispatch(App& app, const CommandTable& commands, const MenuChoice& choice);

}  // namespace gux
