/*
 * Reads part of a row, clipped at column 80, and scrolls the whole screen within its one cell
 * array.
 */
#include "platform/framebuffer.h"

#include <algorithm>

namespace gux {

std::string Framebuffer::text(int row, int col, int len) const {
  std::string out;
  for (int c = col; c < col + len && c <= kScreenCols; ++c) out.push_back(char(at(row, c).ch));
  return out;
}

void Framebuffer::scroll_up(const Cell& blank) {
  // The ranges overlap, which std::copy allows as the destination starts first.
  std::copy(cells_.begin() + kScreenCols, cells_.end(), cells_.begin());
  std::fill(cells_.end() - kScreenCols, cells_.end(), blank);
}

}  // namespace gux
