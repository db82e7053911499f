/*
 * Printing and colour changes touch only the frame, cursor and colours held in memory. Printed
 * characters pass through put(), which shares the pending wrap with newline() and locate(). The
 * terminal sees the result once a call such as read_key() presents it.
 */
#include "platform/screen.h"

#include <algorithm>

namespace gux {

void Screen::locate(int row, int col) {
  cursor_.row = std::clamp(row, 1, kScreenRows);
  cursor_.col = std::clamp(col, 1, kScreenCols);
  wrap_pending_ = false;
}

void Screen::color(int fg, int bg) {
  // Bit 16 survives as the blink flag: 20 is kept whole, and blank() splits it into colour 4,
  // blinking.
  fg_ = fg & 31;
  bg_ = bg & 15;
}

Cell Screen::blank() const {
  return Cell{' ', std::uint8_t(fg_ & 15), std::uint8_t(bg_), (fg_ & 16) != 0};
}

void Screen::put(std::uint8_t ch) {
  // Wrapping this late lets text fill row 25 up to column 80 without scrolling.
  if (wrap_pending_) newline();
  Cell cell = blank();
  cell.ch = ch;
  frame_.at(cursor_.row, cursor_.col) = cell;
  if (cursor_.col == kScreenCols) {
    wrap_pending_ = true;
  } else {
    ++cursor_.col;
  }
}

void Screen::print(std::string_view text) {
  for (char c : text) put(std::uint8_t(c));
}

void Screen::print_at(int row, int col, std::string_view text) {
  locate(row, col);
  print(text);
}

void Screen::newline() {
  // Dropping the pending wrap makes a newline after column 80 move down one row, not two.
  wrap_pending_ = false;
  cursor_.col = 1;
  if (cursor_.row == kScreenRows) {
    frame_.scroll_up(blank());
  } else {
    ++cursor_.row;
  }
}

void Screen::cls() {
  frame_.fill(blank());
  locate(1, 1);
}

bool Screen::show_help() {
  if (!help_viewer_ || help_place_.topic == 0) return false;
  const Framebuffer frame = frame_;
  const CursorState cursor = cursor_;
  const int fg = fg_;
  const int bg = bg_;
  const bool wrap_pending = wrap_pending_;
  const HelpPlace place = help_place_;
  help_place_ = HelpPlace{};  // the help's own screens have no help of their own
  help_viewer_(place);
  // Until here topic 0 makes a nested call return false.
  help_place_ = place;
  frame_ = frame;
  cursor_ = cursor;
  fg_ = fg;
  bg_ = bg;
  wrap_pending_ = wrap_pending;
  return true;
}

Key Screen::read_key() {
  terminal_.present(frame_, cursor_);
  return terminal_.read_key();
}

}  // namespace gux
