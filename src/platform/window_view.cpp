/*
 * Computes the visible slice of rows from its arguments alone; a 20-row window also gets 24.
 */
#include "platform/window_view.h"

namespace gux {

int shown_row_count(int window_rows) {
  return window_rows >= kScreenRows ? kScreenRows : kFewestWindowRows;
}

int first_shown_row(int window_rows, const CursorState& cursor) {
  if (window_rows >= kScreenRows) return 1;
  return cursor.row == kScreenRows ? 2 : 1;
}

}  // namespace gux
