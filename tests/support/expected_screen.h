// Screens that tests expect, built cell by cell, and the comparisons that name the first
// cells that differ.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/framebuffer.h"

namespace gux::testing {

inline constexpr Cell kUntouched{};  // a cell nothing has written
inline constexpr Cell kWhiteOnBlack{' ', 15, 0, false};
inline constexpr Cell kBlackOnBlack{' ', 0, 0, false};

struct ExpectedScreen {
  Framebuffer frame;

  explicit ExpectedScreen(Cell blank = kUntouched) { frame.fill(blank); }

  // Writes text from (row, col) in one colour; fg 16 + c is blinking c. A character that
  // would fall outside the 80 x 25 screen fails the test: the fixture itself is wrong.
  ExpectedScreen& put(int row, int col, std::string_view text, int fg, int bg) {
    for (char c : text) {
      if (row < 1 || row > kScreenRows || col < 1 || col > kScreenCols) {
        ADD_FAILURE() << "expected text \"" << text << "\" runs outside the screen at row " << row
                      << ", column " << col;
        break;
      }
      frame.at(row, col++) =
          Cell{std::uint8_t(c), std::uint8_t(fg & 15), std::uint8_t(bg), (fg & 16) != 0};
    }
    return *this;
  }

  // Rows 21 and 22, columns 2 to 78, as the prompt area leaves them.
  ExpectedScreen& prompt_area() {
    for (int row = 21; row <= 22; ++row) put(row, 2, std::string(77, ' '), 0, 0);
    return *this;
  }

  // Row 1 of the tables' and reports' menus: 79 characters 196 in red, and over them from
  // column 3, in bright white, character 179, the caption, character 179.
  ExpectedScreen& caption_rule(std::string_view caption) {
    put(1, 1, std::string(79, char(196)), 4, 0);
    put(1, 3, "\xB3" + std::string(caption) + "\xB3", 15, 0);
    return *this;
  }
};

inline std::string describe(const Cell& c) {
  return "'" + std::string(1, char(c.ch)) + "' (" + std::to_string(int(c.ch)) + ") " +
         std::to_string(int(c.fg)) + " on " + std::to_string(int(c.bg)) +
         (c.blink ? " blinking" : "");
}

// Rows first_row to last_row of the two screens, cell by cell.
inline ::testing::AssertionResult same_rows(const Framebuffer& expected, const Framebuffer& actual,
                                            int first_row = 1, int last_row = kScreenRows) {
  std::string diffs;
  int count = 0;
  for (int row = first_row; row <= last_row; ++row) {
    for (int col = 1; col <= kScreenCols; ++col) {
      if (expected.at(row, col) == actual.at(row, col)) continue;
      if (++count <= 8) {
        diffs += "\n  row " + std::to_string(row) + " col " + std::to_string(col) + ": expected " +
                 describe(expected.at(row, col)) + ", got " + describe(actual.at(row, col));
      }
    }
  }
  if (count == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << count << " cells differ:" << diffs;
}

inline ::testing::AssertionResult same_screen(const Framebuffer& expected,
                                              const Framebuffer& actual) {
  return same_rows(expected, actual);
}

}  // namespace gux::testing
