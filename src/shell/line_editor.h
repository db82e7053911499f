// The line editor: edits a fixed-length text field in place, with insert and overwrite.
#pragma once

#include <string>

#include "platform/screen.h"

namespace gux {

// Exit codes: Enter 0, Up 1, Down -1, Esc 2, PgUp 3, PgDn 4, Tab 5.
// The field starts at the cursor and is drawn in the current colours.
int edit_line(Screen& screen, std::string& text);

}  // namespace gux
