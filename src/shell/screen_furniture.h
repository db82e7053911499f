// Pieces that the menus and notices above the shell share: the red caption
// rule of row 1, the option menu and the Working notice.
#pragma once

#include <initializer_list>
#include <string_view>

#include "platform/screen.h"

namespace gux {

// Row 1: 79 characters 196 in red on black, and over it from column 3, in bright white,
// character 179, the caption, character 179. Ends in bright white on black.
void draw_caption_rule(Screen& screen, std::string_view caption);

// Clears the screen in bright white on black; the caption rule, "Your options are:" at
// row 4, the `rows` from row 6 at column 1, one a row (an empty one stays blank), and the
// cursor at `cursor_row`, column 1, where the selection prompt follows.
void draw_option_menu(Screen& screen, std::string_view caption,
                      std::initializer_list<std::string_view> rows, int cursor_row);

// Clears the screen and shows "  Working... Just a moment, please. " in black on white in
// a box of three rows from row 10, column 20, and shows it on the terminal at once. Ends
// in bright white on black.
void show_working_notice(Screen& screen);

}  // namespace gux
