/*
 * Checks how a range of Framebuffer rows turns into text, in UTF-8 or in ASCII. The tests place
 * raw character codes with put and compare the whole result, so line ends, empty rows and trimming
 * are checked together.
 */
#include "platform/screen_text.h"

#include <gtest/gtest.h>

namespace gux {
namespace {

// Sets only the character of each cell and does not wrap, so the text must fit in its row.
void put(Framebuffer& frame, int row, int col, std::string_view text) {
  for (char c : text) frame.at(row, col++).ch = std::uint8_t(c);
}

TEST(ScreenText, RowsComeOutAsUtf8LinesWithoutTrailingBlanks) {
  Framebuffer frame;
  put(frame, 3, 1, "Velomar, Version 4.0");
  put(frame, 4, 2, "a  b");
  put(frame, 5, 1, "\xDA\xC4\xBF");             // a box top
  put(frame, 5, 10, std::string("\0\xFF", 2));  // codes that show as blanks
  // Row 7 lies just outside the requested rows 1 to 6.
  put(frame, 7, 1, "not asked for");

  EXPECT_EQ(screen_rows_as_utf8(frame, 1, 6),
            "\n"
            "\n"
            "Velomar, Version 4.0\n"
            " a  b\n"
            "\xE2\x94\x8C\xE2\x94\x80\xE2\x94\x90\n"
            "\n");
}

TEST(ScreenText, RowsComeOutAsAsciiForATerminalWithoutUtf8) {
  Framebuffer frame;
  put(frame, 1, 1, "\xDA\xC4\xBF");                        // a box top
  put(frame, 2, 1, "Caract\x82ristiques \x90t\x82 \xE0");  // é, É and alpha
  put(frame, 2, 40, std::string("\0\xFF", 2));             // codes that show as blanks
  EXPECT_EQ(screen_rows_as_ascii(frame, 1, 3),
            "+-+\n"
            "Caracteristiques Ete ?\n"
            "\n");
}

TEST(ScreenText, AFullRowKeepsItsLastColumn) {
  Framebuffer frame;
  // 79 dashes and the bar fill all 80 columns.
  put(frame, 1, 1, std::string(79, '-') + "|");
  EXPECT_EQ(screen_rows_as_utf8(frame, 1, 1), std::string(79, '-') + "|\n");
}

}  // namespace
}  // namespace gux
