/*
 * Builds frames, rules and captions as strings of code page 437 bytes and prints them at the given
 * positions. One lookup picks the single or double characters for frames and rules alike, while a
 * caption takes the single vertical in either case.
 */
#include "platform/box_drawing.h"

#include <string>

#include "platform/cp437.h"

namespace gux {

namespace {

struct LineCharacters {
  int horizontal, vertical, top_left, top_right, bottom_left, bottom_right;
};

LineCharacters characters(BoxLine line) {
  using namespace cp437;
  if (line == BoxLine::kDouble) {
    return {kDoubleHorizontal, kDoubleVertical,   kDoubleTopLeft,
            kDoubleTopRight,   kDoubleBottomLeft, kDoubleBottomRight};
  }
  return {kHorizontal, kVertical, kTopLeft, kTopRight, kBottomLeft, kBottomRight};
}

}  // namespace

void draw_box_frame(Screen& screen, int top, int left, int bottom, int right, BoxLine line) {
  using cp437::ch;
  using cp437::repeat;
  const LineCharacters c = characters(line);
  // The columns strictly between the two corners: left 1 and right 80 give 78. With corners side
  // by side it is 0, and repeat then yields an empty string.
  const int inner = right - left - 1;
  screen.print_at(top, left, ch(c.top_left) + repeat(c.horizontal, inner) + ch(c.top_right));
  for (int row = top + 1; row < bottom; ++row) {
    screen.print_at(row, left, ch(c.vertical));
    screen.print_at(row, right, ch(c.vertical));
  }
  screen.print_at(bottom, left,
                  ch(c.bottom_left) + repeat(c.horizontal, inner) + ch(c.bottom_right));
}

void draw_horizontal_rule(Screen& screen, int row, int col, int length, BoxLine line) {
  screen.print_at(row, col, cp437::repeat(characters(line).horizontal, length));
}

void draw_rule_caption(Screen& screen, int row, int col, std::string_view caption) {
  screen.print_at(row, col,
                  cp437::ch(cp437::kVertical) + std::string(caption) + cp437::ch(cp437::kVertical));
}

}  // namespace gux
