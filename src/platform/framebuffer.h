// What the 80 x 25 text screen holds: one code page 437 byte and its colours per cell.
#pragma once

#include <array>
#include <cassert>
#include <cstdint>
#include <string>

namespace gux {

inline constexpr int kScreenRows = 25;
inline constexpr int kScreenCols = 80;

struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t fg = 7;  // 0-15
  std::uint8_t bg = 0;  // 0-15
  bool blink = false;
  friend bool operator==(const Cell&, const Cell&) = default;
};

struct CursorState {
  int row = 1;  // 1-based
  int col = 1;
  bool visible = false;
  friend bool operator==(const CursorState&, const CursorState&) = default;
};

class Framebuffer {
 public:
  // Rows 1-25 and columns 1-80; a position outside them is a programming error.
  Cell& at(int row, int col) { return cells_[index(row, col)]; }
  const Cell& at(int row, int col) const { return cells_[index(row, col)]; }

  // The characters of row `row` from column `col`, `len` of them (to the end by default).
  std::string text(int row, int col = 1, int len = kScreenCols) const;

  void fill(const Cell& c) { cells_.fill(c); }
  // Moves rows 2..25 up one row and fills row 25 with `blank`.
  void scroll_up(const Cell& blank);

  friend bool operator==(const Framebuffer&, const Framebuffer&) = default;

 private:
  static int index(int row, int col) {
    assert(row >= 1 && row <= kScreenRows && col >= 1 && col <= kScreenCols);
    return (row - 1) * kScreenCols + (col - 1);
  }
  std::array<Cell, std::size_t{kScreenRows} * kScreenCols> cells_{};
};

}  // namespace gux
