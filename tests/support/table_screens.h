// A table on the screen destination against its file layout: every line of the file
// appears whole on one of the screens shown at the continue prompts (a blank line that
// would fall on row 23 excepted), no line below row 22, and the prompt alone on row 23.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/framebuffer.h"

namespace gux::testing {

// One screen: `count` lines of the file layout from line `first` (from 0), under the
// three column-heading lines from line `headings` when the screen continues a table
// that did not fit.
struct TableScreen {
  int first = 0;
  int count = 0;
  int headings = -1;
};

// The lines of CR LF text.
inline std::vector<std::string> crlf_lines(const std::string& bytes) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(bytes.substr(start, end - start));
  }
  return lines;
}

inline bool is_blank(const std::string& line) {
  return line.find_first_not_of(' ') == std::string::npos;
}

// `frames[k]` is the screen at the k-th continue prompt.
inline ::testing::AssertionResult shows_every_line(const std::vector<std::string>& lines,
                                                   const std::vector<const Framebuffer*>& frames,
                                                   const std::vector<TableScreen>& screens) {
  if (frames.size() != screens.size()) {
    return ::testing::AssertionFailure()
           << frames.size() << " screens shown, " << screens.size() << " expected";
  }
  const std::string prompt_row =
      std::string(24, ' ') + "  Press <Enter> to continue  " + std::string(27, ' ');
  int next = 0;  // the first file line not yet seen
  for (size_t k = 0; k < screens.size(); ++k) {
    const TableScreen& s = screens[k];
    const Framebuffer& f = *frames[k];
    // A blank line that would stand on row 23 gives way to the prompt.
    while (next < s.first && is_blank(lines.at(size_t(next)))) ++next;
    if (s.first != next) {
      return ::testing::AssertionFailure() << "screen " << k + 1 << " starts at line " << s.first
                                           << ", line " << next << " comes next";
    }
    std::vector<std::string> rows;
    if (s.headings >= 0) {
      for (int h = 0; h < 3; ++h) rows.push_back(lines.at(size_t(s.headings + h)));
    }
    for (int n = 0; n < s.count; ++n) rows.push_back(lines.at(size_t(s.first + n)));
    if (rows.size() > 22) {
      return ::testing::AssertionFailure() << "screen " << k + 1 << " expects rows below 22";
    }
    for (int row = 1; row <= 22; ++row) {
      std::string want = size_t(row) <= rows.size() ? rows[size_t(row - 1)] : "";
      want.resize(kScreenCols, ' ');
      if (f.text(row) != want) {
        return ::testing::AssertionFailure() << "screen " << k + 1 << ", row " << row << ": \""
                                             << f.text(row) << "\", expected \"" << want << "\"";
      }
    }
    if (f.text(23) != prompt_row) {
      return ::testing::AssertionFailure()
             << "screen " << k + 1 << ", row 23: \"" << f.text(23) << "\"";
    }
    for (int row = 24; row <= 25; ++row) {
      if (f.text(row) != std::string(kScreenCols, ' ')) {
        return ::testing::AssertionFailure()
               << "screen " << k + 1 << ", row " << row << " not blank";
      }
    }
    next = s.first + s.count;
  }
  while (size_t(next) < lines.size() && is_blank(lines[size_t(next)])) ++next;
  if (size_t(next) != lines.size()) {
    return ::testing::AssertionFailure()
           << "lines " << next << " to " << lines.size() - 1 << " never shown";
  }
  return ::testing::AssertionSuccess();
}

}  // namespace gux::testing
