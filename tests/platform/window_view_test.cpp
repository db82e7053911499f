/*
 * Checks which rows of the 25-row screen a window shows, for several window heights and cursor
 * rows.
 */
#include "platform/window_view.h"

#include <gtest/gtest.h>

namespace gux {
namespace {

struct ViewCase {
  int window_rows;
  int cursor_row;
  int first;
  int count;
};

// A 40-row window still shows 25 rows. With 24 rows the first one shown is 1 until the cursor
// reaches row 25, then 25 - 24 + 1 = 2.
constexpr ViewCase kViews[] = {
    {25, 1, 1, 25},  {25, 25, 1, 25}, {40, 25, 1, 25},  // the whole screen
    {24, 1, 1, 24},  {24, 24, 1, 24},                   // rows 1 to 24
    {24, 25, 2, 24},                                    // the cursor on row 25: rows 2 to 25
};

TEST(WindowView, A24RowWindowShowsRows1To24OrRows2To25WhileTheCursorIsOnRow25) {
  for (const ViewCase& c : kViews) {
    CursorState cursor;
    cursor.row = c.cursor_row;
    EXPECT_EQ(first_shown_row(c.window_rows, cursor), c.first)
        << c.window_rows << " rows, cursor on " << c.cursor_row;
    EXPECT_EQ(shown_row_count(c.window_rows), c.count) << c.window_rows << " rows";
  }
}

}  // namespace
}  // namespace gux
