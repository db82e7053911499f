#include "shell/intro_screen.h"

#include <array>
#include <string>
#include <string_view>

#include "core/program_version.h"
#include "platform/colours.h"
#include "platform/cp437.h"

namespace gux {

namespace {

// The artwork below is written with stand-ins that read well in source and are turned
// into code page 437 characters when drawn.
char artwork_char(char c) {
  switch (c) {
    case '#':
      return char(219);  // full block
    case '_':
      return char(220);  // lower half block
    case '^':
      return char(223);  // upper half block
    case '[':
      return char(218);  // corners of single lines
    case ']':
      return char(191);
    case '{':
      return char(192);
    case '}':
      return char(217);
    case '>':
      return char(195);  // tees
    case '<':
      return char(180);
    case 'T':
      return char(194);
    case '|':
      return char(179);
    case '-':
      return char(196);
    default:
      return c;
  }
}

std::string artwork(std::string_view row) {
  std::string out(row);
  for (char& c : out) c = artwork_char(c);
  return out;
}

// GUX in block letters, rows 6 to 13, from column 5.
constexpr std::array<std::string_view, 8> kShortName{
    " _######_   ##     ##   ##     ##", "##^    ^^   ##     ##   ^##   ##^",
    "##          ##     ##    ^## ##^ ", "##   ____   ##     ##      ###   ",
    "##   ^^##   ##     ##      ###   ", "##     ##   ##     ##    _## ##_ ",
    "^##____##   ^##___##^   _##   ##_", "  ^^^^^^      ^^^^^     ##     ##",
};

// VELOMAR in line characters, three rows per letter, from column 42.
constexpr std::array<std::string_view, 3> kLongTitle{
    "]   [ [-- |   [--] [-T-] [--] [--]",
    "{] [} >-  |   |  | | | | >--< >-T}",
    " {-}  {-- {-- {--} |   | |  | | {]",
};

constexpr int kBoxLeft = 2, kBoxWidth = 39;  // columns 2 to 40

void draw_box(Screen& screen) {
  using namespace cp437;
  const int inner = kBoxWidth - 2;
  screen.print_at(3, kBoxLeft, ch(kTopLeft) + repeat(kHorizontal, inner) + ch(kTopRight));
  for (int row = 4; row <= 15; ++row) {
    const bool rule = row == 4 || row == 15;
    screen.print_at(row, kBoxLeft, ch(195) + repeat(rule ? kHorizontal : ' ', inner) + ch(180));
  }
  screen.print_at(16, kBoxLeft, ch(kBottomLeft) + repeat(kHorizontal, inner) + ch(kBottomRight));
}

}  // namespace

void show_intro_screen(Screen& screen) {
  screen.color(colour::kGreen, colour::kBlack);
  screen.cls();
  draw_box(screen);
  for (std::size_t i = 0; i < kShortName.size(); ++i) {
    screen.print_at(6 + int(i), 5, artwork(kShortName[i]));
  }
  for (std::size_t i = 0; i < kLongTitle.size(); ++i) {
    screen.print_at(8 + int(i), 42, artwork(kLongTitle[i]));
  }
  screen.print_at(17, 1, std::string(42, ' '));
  screen.print_at(18, 1,
                  std::string("       Version ") + kVersion +
                      ", November 1993                     ZEM-GUX Program");
  screen.print_at(19, 48, "Free-Flow Brazil Equations of");
  screen.print_at(20, 56, "ZEM-III Study");
  screen.color(colour::blinking(colour::kBlack), colour::kWhite);
  screen.print_at(23, 20, " Working... Just a moment, please. ");
  screen.color(colour::kWhite, colour::kBlack);
}

}  // namespace gux
