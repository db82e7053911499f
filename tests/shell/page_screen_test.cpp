/*
 * Tests draw_page_screen, which draws rows 1 to 19: header, title, frame, page and mode boxes, and
 * twelve lines of label and value. The tests set labels, values, mode and page in an app, draw
 * once and compare the rows with a page_skeleton that put_line or the test itself has filled in.
 * The first character of a label is a code that selects how the value is shown, and input and
 * result pages read it differently. Labels are indexed from 0 but V and R from 1, so label index
 * 24 belongs to V(25).
 */
#include "shell/page_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/memory_terminal.h"
#include "platform/screen.h"
#include "shell/app.h"
#include "support/expected_screen.h"
#include "support/test_app.h"

namespace gux {
namespace {

using testing::ExpectedScreen;
using testing::same_rows;

struct PageApp {
  MemoryTerminal term;
  Screen screen{term};
  App app{screen};

  PageApp() {
    // A lone "*" is a line with neither label text nor value, so lines a test does not set stay
    // blank.
    app.labels.input.fill("*");
    app.labels.result.fill("*");
  }
};

// Rows 1 to 19 as every page leaves them before its lines: header bar, title, frame and
// the page and mode boxes.
ExpectedScreen page_skeleton(const std::string& title, const std::string& page_number, bool input) {
  // Puts are layered: the boxes on row 4 overwrite parts of the frame's top edge, so they must
  // come after it.
  ExpectedScreen e;
  for (int row = 1; row <= 19; ++row) e.put(row, 1, std::string(80, ' '), 0, 0);
  e.put(1, 1, " VELOMAR version 4.0" + std::string(51, ' ') + "F1-Help ", 0, 7);
  e.put(3, 1, title, 15, 0);
  e.put(4, 1, cp437::ch(218) + cp437::repeat(196, 77) + cp437::ch(191), 2, 0);
  for (int row = 5; row <= 18; ++row) {
    e.put(row, 1, cp437::ch(179), 2, 0);
    e.put(row, 79, cp437::ch(179), 2, 0);
  }
  e.put(19, 1, cp437::ch(192) + cp437::repeat(196, 77) + cp437::ch(217), 2, 0);
  // page_number is three characters wide with its blanks, such as " 3 ", which makes the text end
  // at column 20, just before the box edge at 21.
  e.put(4, 5, cp437::ch(179) + "   Page : " + page_number + "  ", 15, 0);
  e.put(4, 21, cp437::ch(179), 15, 0);
  // The results text is one character shorter than the input text, so its box closes at column 61
  // and not 62.
  e.put(4, 50, cp437::ch(179) + (input ? "   INPUT   " : " RESULTS  ") + cp437::ch(179), 15, 0);
  return e;
}

// One line of a page: label text from column 2, value text from column 62.
struct Line {
  std::string label;  // the whole label line, code first
  float value;
  std::string shown_label;  // what columns 2 onward show
  std::string shown_value;  // what columns 62 onward show; empty for none
};

void put_line(ExpectedScreen& e, int row, const Line& line) {
  e.put(row, 2, line.shown_label, 15, 0);
  // An empty shown_value leaves the blanks of the skeleton, so a value drawn where none belongs
  // makes the comparison fail.
  if (!line.shown_value.empty()) e.put(row, 62, line.shown_value, 15, 0);
}

// Dropping the code and keeping 60 characters fills columns 2 to 61, right up to the value at
// column 62.
const std::string kLong =
    "  5 A label longer than the sixty characters the page screen keeps for it";

TEST(PageScreen, InputPageShowsEachLabelCodeWithItsPicture) {
  const std::vector<Line> lines = {
      {"*Road data, a label-only heading", 123, "Road data, a label-only heading", ""},
      {"I 1 Whole number", 4.6f, " 1 Whole number", "             5"},
      {"D 2 From the defaults table", 2.5f, " 2 From the defaults table", "          2.50 D"},
      {"  3 Ordinary item", -3, " 3 Ordinary item", "         -3.00"},
      {kLong, 0, kLong.substr(1, 60), "          0.00"},
      {"X 6 Unknown code shown as ordinary", 7, " 6 Unknown code shown as ordinary",
       "          7.00"},
      {"D 7 Large default", 2e11f, " 7 Large default", "       .20E+12 D"},
      {"I 8 Large whole number", 2e11f, " 8 Large whole number", "       .20E+12"},
      {"", 1e11f, "", "99999997952.00"},
      {"*  Label-only line holding a number", 5, "  Label-only line holding a number", ""},
      {"I10 Seven digits", 1234567, "10 Seven digits", "       1234567"},
      {" 11 Half", 0.5f, "11 Half", "          0.50"},
  };
  PageApp p;
  // Pages hold twelve lines, so page 3 starts at (3 - 1) * 12 + 1 = 25.
  p.app.shell.input_page = 3;  // V(25) to V(36)
  p.app.data.title = "Road 12, survey of May";
  ExpectedScreen e = page_skeleton("Road 12, survey of May", " 3 ", true);
  for (int k = 0; k < 12; ++k) {
    p.app.labels.input[24 + k] = lines[k].label;
    p.app.data.v(25 + k) = lines[k].value;
    put_line(e, 6 + k, lines[k]);
  }
  draw_page_screen(p.app);
  EXPECT_TRUE(same_rows(e.frame, p.screen.frame(), 1, 19));
  EXPECT_EQ(p.screen.fg(), 15);
  EXPECT_EQ(p.screen.bg(), 0);
  // Drawing ends with the position at the first row inside the frame.
  EXPECT_EQ(p.screen.row(), 5);
  EXPECT_EQ(p.screen.col(), 1);
}

TEST(PageScreen, ResultPageShowsValuesOnlyOnBlankCodedLines) {
  // On result pages a value appears only under a blank code, so D, which shows one on input pages,
  // hides it here.
  const std::vector<Line> lines = {
      {" Fuel rate uphill", 12.3456f, "Fuel rate uphill", "         12.35"},
      {" Fuel rate downhill", 2e11f, "Fuel rate downhill", "       .20E+12"},
      {" Negative half", -0.5f, "Negative half", "         -0.50"},
      {"*A result heading", 9, "A result heading", ""},
      {"D A code of input pages only", 9, " A code of input pages only", ""},
      {" Zero", 0, "Zero", "          0.00"},
      {" Tread life", 31415.9f, "Tread life", "      31415.90"},
      {" Per tire", 0.0625f, "Per tire", "          0.06"},
      {" Annual distance", 100000, "Annual distance", "     100000.00"},
      {" Service life", 8, "Service life", "          8.00"},
      {"*", 0, "", ""},
      {"*Not computed", 0, "Not computed", ""},
  };
  PageApp p;
  p.app.shell.mode = DisplayMode::kResults;
  p.app.shell.result_page = 6;  // R(61) to R(72)
  // A page number different from the result page, so drawing with the wrong one would show 2 in
  // place of 6.
  p.app.shell.input_page = 2;
  ExpectedScreen e = page_skeleton("", " 6 ", false);
  for (int k = 0; k < 12; ++k) {
    p.app.labels.result[60 + k] = lines[k].label;
    p.app.data.r(61 + k) = lines[k].value;
    put_line(e, 6 + k, lines[k]);
  }
  draw_page_screen(p.app);
  EXPECT_TRUE(same_rows(e.frame, p.screen.frame(), 1, 19));
  EXPECT_EQ(p.screen.row(), 5);
  EXPECT_EQ(p.screen.col(), 1);
}

TEST(PageScreen, ALongTitleFillsRowThreeAndRowsBelowTheFrameAreLeftAlone) {
  PageApp p;
  p.screen.print_at(20, 1, "menu row stays");
  // 75 characters ending in E, so a title cut short by even one would lose the E.
  p.app.data.title = std::string(74, 'T') + "E";
  draw_page_screen(p.app);
  EXPECT_EQ(p.screen.frame().text(3, 1, 76), std::string(74, 'T') + "E ");
  EXPECT_EQ(p.screen.frame().text(20, 1, 14), "menu row stays");
}

struct SwitchCase {
  const char* behaviour;
  char code;
  float value;
  // Seventeen columns: 14 for the number and 3 more for a D mark or an overflow, up to the frame
  // edge at column 79.
  const char* shown;  // columns 62 to 78
};

// Shown in the test names instead of the case's bytes.
void PrintTo(const SwitchCase& c, std::ostream* os) {
  *os << c.behaviour;
}

class ExponentSwitchOver : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(ExponentSwitchOver, ComparesTheFloatWith99999999999HeldInDouble) {
  const SwitchCase& c = GetParam();
  PageApp p;
  // Index 3 is the fourth line of page 1, so its value is V(4) and it appears on row 6 + 3 = 9.
  p.app.labels.input[3] = std::string(1, c.code) + " 2 Roughness";
  p.app.data.v(4) = c.value;
  draw_page_screen(p.app);
  EXPECT_EQ(p.screen.frame().text(9, 62, 17), c.shown);
}

// 1e11f widens to 99999997952, below the limit, and stays fixed; the next float, 100000006144, is
// above it and takes an exponent. The sign counts in the comparison, so -2e11 stays fixed too. Its
// 16 characters do not fit in 14 columns, so it is shown in full behind a "%".
INSTANTIATE_TEST_SUITE_P(
    PageScreen, ExponentSwitchOver,
    ::testing::Values(
        SwitchCase{"EnteredAs1E11StaysFixed", ' ', 1e11f, "99999997952.00   "},
        SwitchCase{"NextFloatAbove1E11TakesExponent", ' ', 100000006144.0f, "       .10E+12   "},
        SwitchCase{"TwoE11TakesExponent", ' ', 2e11f, "       .20E+12   "},
        SwitchCase{"NineE10StaysFixed", ' ', 9e10f, "89999998976.00   "},
        SwitchCase{"LargeNegativeStaysFixedAndOverflows", ' ', -2e11f, "%-199999995904.00"},
        SwitchCase{"WholeNumberEnteredAs1E11StaysFixed", 'I', 1e11f, "   99999997952   "},
        SwitchCase{"WholeNumberTwoE11TakesExponent", 'I', 2e11f, "       .20E+12   "},
        SwitchCase{"DefaultEnteredAs1E11StaysFixed", 'D', 1e11f, "99999997952.00 D "},
        SwitchCase{"DefaultTwoE11TakesExponent", 'D', 2e11f, "       .20E+12 D "}),
    [](const ::testing::TestParamInfo<SwitchCase>& info) {
      return std::string(info.param.behaviour);
    });

// The value text of a whole number from 1 to 9 under each picture of the page screen.
std::string shown_digit(char code, bool input, int d) {
  const std::string digit(1, char('0' + d));
  if (code == '*') return "";
  if (input && code == 'I') return std::string(13, ' ') + digit;
  if (input && code == 'D') return std::string(10, ' ') + digit + ".00 D";
  if (!input && code != ' ') return "";
  return std::string(10, ' ') + digit + ".00";
}

class ShippedLabels : public ::testing::TestWithParam<bool> {};

TEST_P(ShippedLabels, PageOneShowsTheShippedLabelsAndValues) {
  const bool input = GetParam();
  const std::vector<std::string>& lines = testing::shipped_language_lines();
  // Nine input pages of 12 lines take the first 108 lines and six result pages the next 72, 180
  // together. ASSERT stops the test here, before a shorter list could be indexed past its end.
  ASSERT_GE(lines.size(), 180u);
  testing::TestApp t;
  t.app.shell.mode = input ? DisplayMode::kInput : DisplayMode::kResults;
  ExpectedScreen e = page_skeleton("", " 1 ", input);
  for (int k = 1; k <= 12; ++k) {
    const std::string& label = lines[std::size_t(input ? k - 1 : 108 + k - 1)];
    // Gives one digit from 1 to 9, as shown_digit needs: k = 1 gives 2, k = 8 gives 9, k = 9 gives
    // 1. Neighbouring lines differ, so a value on the wrong row is noticed.
    const int d = k % 9 + 1;
    (input ? t.app.data.v(k) : t.app.data.r(k)) = float(d);
    // A label of one character is a bare code and shows no text.
    e.put(5 + k, 2, label.size() > 1 ? label.substr(1, 60) : "", 15, 0);
    // An empty label counts as a blank code, so its value is still shown with two decimals.
    const std::string value = shown_digit(label.empty() ? ' ' : label[0], input, d);
    if (!value.empty()) e.put(5 + k, 62, value, 15, 0);
  }
  draw_page_screen(t.app);
  EXPECT_TRUE(same_rows(e.frame, t.screen.frame(), 1, 19));
}

INSTANTIATE_TEST_SUITE_P(PageScreen, ShippedLabels, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "InputPage" : "ResultPage");
                         });

}  // namespace
}  // namespace gux
