// Pieces that the menus and notices of the tables and reports share: the red caption
// rule of row 1 and the Working notice.
#pragma once

#include <string_view>

#include "platform/screen.h"

namespace gux {

// Row 1: 79 characters 196 in red on black, and over it from column 3, in bright white,
// character 179, the caption, character 179. Ends in bright white on black.
void draw_caption_rule(Screen& screen, std::string_view caption);

// Clears the screen and shows "  Working... Just a moment, please. " in black on white in
// a box of three rows from row 10, column 20, and shows it on the terminal at once. Ends
// in bright white on black.
void show_working_notice(Screen& screen);

}  // namespace gux
