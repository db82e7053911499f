/*
 * Draws frames, rules and captions on a Screen over an in-memory terminal, then reads the cells
 * back and compares them with code page 437 numbers. Each test builds its own terminal and screen,
 * so nothing drawn in one shows in another. The expected rows also take in cells beside or inside
 * the shape, which catches drawing that goes too far.
 */
#include "platform/box_drawing.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "platform/colours.h"
#include "platform/memory_terminal.h"
#include "platform/screen.h"

namespace gux {
namespace {

// The characters of a row as code page 437 numbers, for readable failures.
std::string row_text(const Screen& screen, int row, int col, int len) {
  return screen.frame().text(row, col, len);
}

// The codes come in as int because 201 and the like do not fit a signed char; the cast keeps the
// byte.
std::string chars(std::initializer_list<int> codes) {
  std::string s;
  for (int c : codes) s.push_back(char(c));
  return s;
}

TEST(BoxDrawing, ADoubleFrameInTheBottomRightCornerDrawsEveryEdgeAndKeepsTheInside) {
  MemoryTerminal term;
  Screen screen(term);
  screen.print_at(1, 1, "top row");
  // Columns 71 to 79 lie inside the frame. Six letters from column 72 leave one blank before them
  // and two after, hence " inside  " below.
  screen.print_at(23, 72, "inside");
  screen.color(colour::kGreen, colour::kBlack);

  draw_box_frame(screen, 22, 70, 25, 80, BoxLine::kDouble);

  EXPECT_EQ(row_text(screen, 22, 70, 11),
            chars({201, 205, 205, 205, 205, 205, 205, 205, 205, 205, 187}));
  EXPECT_EQ(row_text(screen, 23, 70, 11), chars({186}) + " inside  " + chars({186}));
  EXPECT_EQ(row_text(screen, 24, 70, 11), chars({186}) + std::string(9, ' ') + chars({186}));
  EXPECT_EQ(row_text(screen, 25, 70, 11),
            chars({200, 205, 205, 205, 205, 205, 205, 205, 205, 205, 188}));
  // Drawing into the last cell never scrolls the screen.
  EXPECT_EQ(row_text(screen, 1, 1, 7), "top row");
  EXPECT_EQ(screen.frame().at(25, 80).fg, colour::kGreen);
}

TEST(BoxDrawing, ASingleFrameOfTwoByTwoIsItsFourCorners) {
  MemoryTerminal term;
  Screen screen(term);
  // Rows 3 to 4 and columns 5 to 6 leave no room for edges. Reading from column 4 also shows that
  // the neighbours stay blank.
  draw_box_frame(screen, 3, 5, 4, 6);
  EXPECT_EQ(row_text(screen, 3, 4, 4), chars({' ', 218, 191, ' '}));
  EXPECT_EQ(row_text(screen, 4, 4, 4), chars({' ', 192, 217, ' '}));
}

TEST(BoxDrawing, ARuleAndItsCaption) {
  MemoryTerminal term;
  Screen screen(term);
  // The rule covers columns 3 to 8. The caption takes columns 4 to 7, two letters between two
  // bars, so one line cell is left at each end.
  draw_horizontal_rule(screen, 2, 3, 6);
  draw_rule_caption(screen, 2, 4, "ab");
  draw_horizontal_rule(screen, 3, 1, 2, BoxLine::kDouble);
  // A length of zero must draw nothing, not even one cell.
  draw_horizontal_rule(screen, 4, 1, 0);
  EXPECT_EQ(row_text(screen, 2, 1, 10), chars({' ', ' ', 196, 179, 'a', 'b', 179, 196, ' ', ' '}));
  EXPECT_EQ(row_text(screen, 3, 1, 3), chars({205, 205, ' '}));
  EXPECT_EQ(row_text(screen, 4, 1, 1), " ");
}

}  // namespace
}  // namespace gux
