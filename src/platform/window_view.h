// Which rows of the 25-row screen a terminal window shows: all of them from 25 rows on;
// on a window of 24 rows, rows 1 to 24, or rows 2 to 25 while the cursor is on row 25
// (a prompt under a full screen), so that what is being typed is always in view.
#pragma once

#include "platform/framebuffer.h"

namespace gux {

// The fewest rows and columns of a window that shows the screen.
inline constexpr int kFewestWindowRows = kScreenRows - 1;
inline constexpr int kFewestWindowCols = kScreenCols;

// The screen row shown on the window's first row.
int first_shown_row(int window_rows, const CursorState& cursor);

// The number of screen rows shown: 25, or 24 on a window of 24 rows.
int shown_row_count(int window_rows);

}  // namespace gux
