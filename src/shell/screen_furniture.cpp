/*
 * Draws the pieces that several screens have in common, straight onto the screen it is given. The
 * option menu builds on the caption rule, and each function sets its own colours first, so the
 * caller's colours do not matter.
 */
#include "shell/screen_furniture.h"

#include <string>

#include "platform/box_drawing.h"
#include "platform/colours.h"

namespace gux {

void draw_caption_rule(Screen& screen, std::string_view caption) {
  screen.color(colour::kRed, colour::kBlack);
  // The rule comes first because the caption is written over part of it.
  draw_horizontal_rule(screen, 1, 1, 79);
  screen.color(colour::kWhite, colour::kBlack);
  draw_rule_caption(screen, 1, 3, caption);
}

void draw_option_menu(Screen& screen, std::string_view caption,
                      std::initializer_list<std::string_view> rows, int cursor_row) {
  screen.color(colour::kWhite, colour::kBlack);
  screen.cls();
  draw_caption_rule(screen, caption);
  screen.print_at(4, 1, "Your options are:");
  int row = 6;
  for (std::string_view text : rows) {
    // An empty text still uses up its row: with "a", "", "b" the last one lands on row 8.
    if (!text.empty()) screen.print_at(row, 1, text);
    ++row;
  }
  screen.locate(cursor_row, 1);
}

void show_working_notice(Screen& screen) {
  screen.color(colour::kWhite, colour::kBlack);
  screen.cls();
  screen.color(colour::kBlack, colour::kWhite);
  // Blank rows as wide as the 36-character text give the box even edges.
  screen.print_at(10, 20, std::string(36, ' '));
  screen.print_at(11, 20, "  Working... Just a moment, please. ");
  screen.print_at(12, 20, std::string(36, ' '));
  screen.color(colour::kWhite, colour::kBlack);
  // The work it announces reads no key, so the notice is shown now.
  screen.present();
}

}  // namespace gux
