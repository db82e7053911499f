// The main menu: the two-row menu box under the page screen, its twelve items, the
// highlighted item's description in the bottom border, and the keys that choose a command.
#pragma once

#include <string>
#include <string_view>

#include "shell/app.h"
#include "shell/command_table.h"

namespace gux {

inline constexpr int kMenuRows = 2;
inline constexpr int kMenuCols = 6;

struct MenuItem {
  std::string_view text;  // as drawn; its second character is the hot key
  char command;           // the command letter returned
  std::string_view description;
};

// The item at row 1-2, column 1-6.
const MenuItem& menu_item(int row, int col);

// Draws the whole menu box with the item under the menu cursor highlighted, and blanks
// rows 24 and 25 below it; leaves bright white on black.
void draw_main_menu(App& app);

// Draws the menu box and reads keys until a choice is made: a command letter, a page
// request 1 to 9 or a function key F1, F3, F5, F7, F9. Paging keys change the current
// page of the display mode and redraw the page screen on the way.
MenuChoice main_menu(App& app);

}  // namespace gux
