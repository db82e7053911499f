/*
 * Draws a two-row menu and turns keystrokes into a MenuChoice for dispatch. The cursor position
 * lives in the shell state, so it survives from one call to the next and the menu reopens on the
 * last item. Arrow and paging keys are handled inside the key loop, while Enter, digits, hot keys
 * and the odd function keys up to F9 end it. Screen rows follow from the menu row: items stand on
 * 21 and 22, between the borders on 20 and 23.
 */
#include "shell/main_menu.h"

#include <array>

#include "platform/box_drawing.h"
#include "platform/colours.h"
#include "shell/page_screen.h"
#include "shell/prompt_area.h"

namespace gux {

namespace {

// The second character of a text must equal its command letter, because draw_item recolours that
// character while find_hot_key compares the command. Letters must also be unique, since the search
// stops at the first match.
constexpr std::array<std::array<MenuItem, kMenuCols>, kMenuRows> kItems{{
    {{
        {" Data ", 'D', " Display the Input Data "},
        {" Input ", 'I', " Input Data for the Current Screen "},
        {" Save  ", 'S', " Save the Input Data "},
        {" Reports ", 'R', " Create Reports "},
        {" Files  ", 'F', " List Files on Disk "},
        {" Quit   ", 'Q', " Quit the Program "},
    }},
    {{
        {" GUX ", 'G', " Compute and Display the Results "},
        {" Modify ", 'M', " Modify the Data Displayed "},
        {" Load   ", 'L', " Load Input Data from Disk "},
        {" Tables  ", 'T', " Create Tables "},
        {" Name  ", 'N', " Enter a Title for the Reports or Tables "},
        {" Clear  ", 'C', " Set All Input Variables to Zero "},
    }},
}};

// Items start 12 columns apart: column 1 gives 4 and column 6 gives 64.
int item_column(int col) {
  return 12 * col - 8;
}

// An item as it stands when not highlighted: green, its hot key in light green.
void draw_item(Screen& screen, int row, int col) {
  const MenuItem& item = menu_item(row, col);
  screen.color(colour::kGreen, colour::kBlack);
  screen.print_at(20 + row, item_column(col), item.text);
  screen.color(colour::kLightGreen, colour::kBlack);
  screen.print_at(20 + row, item_column(col) + 1, item.text.substr(1, 1));
}

// The item under the cursor in black on light grey, and its description centred in the
// bottom border.
void highlight_item(Screen& screen, int row, int col) {
  const MenuItem& item = menu_item(row, col);
  screen.color(colour::kBlack, colour::kLightGrey);
  screen.print_at(20 + row, item_column(col), item.text);

  // Centres the description: " Quit the Program " has 18 characters, so f is (77 - 18) / 2 = 29
  // and the text fills columns 29 to 46. The border is redrawn on both sides because the previous
  // description may have been longer.
  const int n = int(item.description.size());
  const int f = (77 - n) / 2;
  screen.color(colour::kGreen, colour::kBlack);
  draw_horizontal_rule(screen, 23, 2, f - 1, BoxLine::kDouble);
  screen.color(colour::kBlack, colour::kLightGrey);
  screen.print_at(23, f, item.description);
  screen.color(colour::kGreen, colour::kBlack);
  draw_horizontal_rule(screen, 23, f + n, 76 - n - f, BoxLine::kDouble);
  screen.color(colour::kWhite, colour::kBlack);
}

void move_cursor(App& app, int row, int col) {
  // The old item must be redrawn plain before the stored position changes, or its place would be
  // lost and two items would look highlighted.
  draw_item(app.screen, app.shell.menu_row, app.shell.menu_col);
  app.shell.menu_row = row;
  app.shell.menu_col = col;
  highlight_item(app.screen, row, col);
}

// The menu position of a command letter typed in either case; false for other keys.
bool find_hot_key(int code, int& row, int& col) {
  // Folds lower case to the capitals of the table: 'q' is 113, less 32 gives 81, which is 'Q'.
  if (code >= 'a' && code <= 'z') code -= 'a' - 'A';
  for (int r = 1; r <= kMenuRows; ++r) {
    for (int c = 1; c <= kMenuCols; ++c) {
      if (menu_item(r, c).command == code) {
        row = r;
        col = c;
        return true;
      }
    }
  }
  return false;
}

// PgUp, PgDn, Home and End on the pages of the current display mode.
void change_page(App& app, int scan_code) {
  const bool input = app.shell.mode == DisplayMode::kInput;
  // A reference, so the changes below go straight into the shell state. The two modes keep
  // separate page numbers, and paging stops at the first and last page instead of wrapping.
  int& page = input ? app.shell.input_page : app.shell.result_page;
  const int count = input ? kInputPages : kResultPages;
  switch (scan_code) {
    case scan::kPgUp:
      if (page > 1) --page;
      break;
    case scan::kPgDn:
      if (page < count) ++page;
      break;
    case scan::kHome:
      page = 1;
      break;
    default:  // End
      page = count;
      break;
  }
  // Touches rows 1 to 19, so the menu box below stays as it is and needs no redraw.
  draw_page_screen(app);
}

}  // namespace

const MenuItem& menu_item(int row, int col) {
  // Positions count from 1, the arrays from 0; at() throws std::out_of_range for a position
  // outside the table.
  return kItems.at(row - 1).at(col - 1);
}

void draw_main_menu(App& app) {
  Screen& screen = app.screen;
  // Rows 24 and 25 are not used, but the echo of a long answer may have run onto them.
  clear_rows(screen, 21, kScreenRows);

  screen.color(colour::kGreen, colour::kBlack);
  draw_box_frame(screen, 20, 1, 23, 79, BoxLine::kDouble);

  for (int r = 1; r <= kMenuRows; ++r) {
    for (int c = 1; c <= kMenuCols; ++c) draw_item(screen, r, c);
  }
  // Has to come last, as it draws over both the plain item and part of the bottom border on row
  // 23.
  highlight_item(screen, app.shell.menu_row, app.shell.menu_col);
}

MenuChoice main_menu(App& app) {
  draw_main_menu(app);
  app.screen.show_cursor(false);
  for (;;) {
    const Key key = app.screen.read_key();
    ShellState& shell = app.shell;
    if (key.extended) {
      switch (key.code) {
        case scan::kUp:
        case scan::kDown:
          // With two rows, 3 - row swaps 1 and 2, so Up and Down do the same and wrap around.
          move_cursor(app, 3 - shell.menu_row, shell.menu_col);
          break;
        case scan::kLeft:
          move_cursor(app, shell.menu_row, shell.menu_col == 1 ? kMenuCols : shell.menu_col - 1);
          break;
        case scan::kRight:
          move_cursor(app, shell.menu_row, shell.menu_col == kMenuCols ? 1 : shell.menu_col + 1);
          break;
        case scan::kPgUp:
        case scan::kPgDn:
        case scan::kHome:
        case scan::kEnd:
          change_page(app, key.code);
          break;
        case scan::kF1:
        case scan::kF3:
        case scan::kF5:
        case scan::kF7:
        case scan::kF9:
          // Function key codes are consecutive, so F5, four past F1, gives help number 5.
          return {MenuChoice::Kind::kHelp, 0, 1 + (key.code - scan::kF1)};
        default:
          app.screen.beep();
          break;
      }
      continue;
    }
    if (key.code == ascii::kEnter) {
      return {MenuChoice::Kind::kCommand, menu_item(shell.menu_row, shell.menu_col).command, 0};
    }
    if (key.code >= '1' && key.code <= '9') {
      return {MenuChoice::Kind::kPage, 0, key.code - '0'};
    }
    int row = 0, col = 0;
    if (find_hot_key(key.code, row, col)) {
      // Moves the highlight first, so the chosen item is the one under the cursor when the menu is
      // drawn again.
      move_cursor(app, row, col);
      return {MenuChoice::Kind::kCommand, menu_item(row, col).command, 0};
    }
    // Any other character means nothing here.
  }
}

}  // namespace gux
