// The report destination menu: print the report or save it as a text file.
#pragma once

#include "shell/app.h"

namespace gux {

// Shows the menu and reads the answer into app.shell.destination (the answer as typed,
// 1.5 included: the layouts eject the page only for exactly 1). For the answer 2 asks
// for the file name, which becomes the output device name, runs the existence test, arms
// the continuing error handling and asks whether to replace a file that exists; a name
// answered with Enter alone shows the menu again. Returns false when no report is to be written: an
// answer not above 0 or above 2, or a replacement declined.
bool report_destination_menu(App& app);

// True when the destination answer saves to a file (2), false for the printer.
bool saves_to_file(const App& app);

}  // namespace gux
