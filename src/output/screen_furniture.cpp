/*
 * Draws in layers: print_at uses the colour set last, so each colour change must come before the
 * text it is for.
 */
#include "output/screen_furniture.h"

#include <string>

#include "platform/colours.h"
#include "platform/cp437.h"

namespace gux {

void draw_caption_rule(Screen& screen, std::string_view caption) {
  screen.color(colour::kRed, colour::kBlack);
  // The rule goes first because the caption then overwrites part of it; the other order would wipe
  // the caption out.
  screen.print_at(1, 1, cp437::repeat(cp437::kHorizontal, 79));
  screen.color(colour::kWhite, colour::kBlack);
  screen.print_at(1, 3,
                  cp437::ch(cp437::kVertical) + std::string(caption) + cp437::ch(cp437::kVertical));
}

void show_working_notice(Screen& screen) {
  screen.color(colour::kWhite, colour::kBlack);
  screen.cls();
  screen.color(colour::kBlack, colour::kWhite);
  screen.print_at(10, 20, std::string(36, ' '));
  screen.print_at(11, 20, "  Working... Just a moment, please. ");
  screen.print_at(12, 20, std::string(36, ' '));
  screen.color(colour::kWhite, colour::kBlack);
}

}  // namespace gux
