/*
 * Gathers a table's bytes into lines and pages them down the screen. Line ends and close hand the
 * gathered line to show, which turns the page first when it would not fit. A page turned there
 * repeats the recorded headings, while one turned by pause does not.
 */
#include "output/paged_screen.h"

#include <algorithm>

#include "platform/framebuffer.h"
#include "shell/notes.h"

namespace gux {

namespace {

// The screen rows a line takes: it wraps at column 80, an empty line takes one.
int rows_of(const std::string& line) {
  // Rounds up: 80 characters give 159 / 80 = 1 row, 81 give 160 / 80 = 2.
  return std::max(1, int(line.size() + kScreenCols - 1) / kScreenCols);
}

bool is_blank(const std::string& line) {
  return std::all_of(line.begin(), line.end(), [](char c) { return c == ' '; });
}

}  // namespace

bool PagedScreen::show(const std::string& line) {
  // From row 21 a line of 81 characters ends on row 22 and fits; from row 22 it would end on 23.
  if (screen_.row() + rows_of(line) - 1 > kLastDataRow) {
    if (is_blank(line)) {
      ++held_blank_lines_;
      return false;
    }
    continue_on_next_screen();
  }
  screen_.print(line);
  return true;
}

void PagedScreen::continue_on_next_screen() {
  continue_prompt(screen_);  // clears the screen
  for (const std::string& heading : headings_) {
    screen_.print(heading);
    screen_.newline();
  }
  for (; held_blank_lines_ > 0; --held_blank_lines_) screen_.newline();
}

void PagedScreen::line_end() {
  if (show(line_)) screen_.newline();
  if (in_headings_) headings_.push_back(line_);
  line_.clear();
}

void PagedScreen::close() {
  if (!line_.empty()) show(line_);
  line_.clear();
}

void PagedScreen::pause() {
  close();
  held_blank_lines_ = 0;
  continue_prompt(screen_);
}

void PagedScreen::mark_headings(bool begin) {
  in_headings_ = begin;
  if (begin) headings_.clear();
}

}  // namespace gux
