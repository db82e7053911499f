#include "layouts/sensitivity_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/string_sink.h"
#include "platform/failure.h"

namespace gux {
namespace {

// --- The row loop -------------------------------------------------------------------

struct RowsCase {
  float minimum, maximum, interval;
  std::vector<float> rows;
};

TEST(SensitivityRows, TakeTheMinimumAndAddTheIntervalWhileWithinTheMaximum) {
  const RowsCase cases[] = {
      {2, 10, 2, {2, 4, 6, 8, 10}},
      {10, 2, -2, {10, 8, 6, 4, 2}},
      {10, 2, 2, {}},  // minimum above the maximum, rising: headings only
      {2, 10, -2, {}},
      {5, 5, 1, {5}},
      {-1, 1, 0.5f, {-1, -0.5f, 0, 0.5f, 1}},
  };
  for (const RowsCase& c : cases) {
    EXPECT_EQ(row_values(c.minimum, c.maximum, c.interval), c.rows)
        << c.minimum << " to " << c.maximum << " step " << c.interval;
  }
}

TEST(SensitivityRows, AddTheIntervalInSinglePrecisionNotAsAMultiple) {
  // 0 to 1 by 0.1: the tenth addition gives a little more than 1, which is not written,
  // though 0 + 10 x 0.1 would be exactly 1.
  const std::vector<float> rows = row_values(0, 1, 0.1f);
  ASSERT_EQ(rows.size(), 10u);
  float x = 0;
  for (int k = 0; k < 10; ++k) {
    EXPECT_EQ(rows[size_t(k)], x) << "row " << k;
    x += 0.1f;
  }
  EXPECT_GT(x, 1.0f);
  EXPECT_EQ(0.0f + 10 * 0.1f, 1.0f);
}

TEST(SensitivityRows, RangesWhoseLoopWouldNotEndAreRefused) {
  struct Case {
    float minimum, maximum, interval;
    RangeRefusal refusal;
  };
  const Case cases[] = {
      {0, 10, 0, RangeRefusal::kZeroInterval},
      {10, 0, 0, RangeRefusal::kNone},  // no rows: a table of headings, whatever the interval
      {1e8f, 2e8f, 1, RangeRefusal::kNoProgress},
      {1e8f, 0, -1, RangeRefusal::kNoProgress},
      {0, 1e6f, 1, RangeRefusal::kTooManyRows},
      {1, 10001, 1, RangeRefusal::kTooManyRows},  // 10001 rows
      {10000, -1, -1, RangeRefusal::kTooManyRows},
      // 1 + 6E-8 still moves on, but from 2 on the addition no longer does
      {1, 3, 6e-8f, RangeRefusal::kTooManyRows},
      {1, 10000, 1, RangeRefusal::kNone},  // exactly 10000 rows
      {10, 2, 2, RangeRefusal::kNone},     // no rows at all is a table all the same
      {1e8f, 0, 1, RangeRefusal::kNone},   // no rows upwards from above the maximum
  };
  for (const Case& c : cases) {
    EXPECT_EQ(refuse_range(c.minimum, c.maximum, c.interval), c.refusal)
        << c.minimum << " to " << c.maximum << " step " << c.interval;
  }
  EXPECT_EQ(refusal_note(RangeRefusal::kZeroInterval), "The interval must not be 0.");
  EXPECT_EQ(refusal_note(RangeRefusal::kNone), "");
}

TEST(SensitivityChange, IsThePercentChangeAgainstTheComparisonTotal) {
  EXPECT_FLOAT_EQ(change_percent(1200, 1400), -200.0f * 100 / 1400);
  EXPECT_EQ(change_percent(1400, 1400), 0);
  try {
    change_percent(5, 0);
    FAIL() << "a comparison total of 0 divides by zero";
  } catch (const Failure& f) {
    EXPECT_EQ(f.code(), failure_code::kDivisionByZero);
  }
}

// --- The layouts, byte for byte -------------------------------------------------------

// Results simple enough to lay out by hand, from the roughness V(4) = x:
// R(12) = 60 + x/4, R(13) = 1000 + 100x, R(14) = 3x, R(15) = -x/8, the shares
// R(25 + k) = 10k + x with 0.25 more on R(26) and 0.125 more on R(36), R(71) = 7,
// R(72) = -8.
void hand_model(const InputVector& v, ResultVector& r) {
  const float x = v(4);
  r(12) = 60 + x / 4;
  r(13) = 1000 + 100 * x;
  r(14) = 3 * x;
  r(15) = -x / 8;
  for (int k = 1; k <= 11; ++k) r(25 + k) = float(10 * k) + x;
  r(26) += 0.25f;
  r(36) += 0.125f;
  r(71) = 7;
  r(72) = -8;
}

class SensitivityLayout : public ::testing::Test {
 protected:
  SensitivityLayout() {
    data.title = "Test road";
    data.v(4) = 3;
    labels.input[4 - 1] = "I  Roughness (IRI, m/km)";
    table.input = 4;
    table.range = {2, 4, 2, 4};
    table.model = hand_model;
    table.comparison_total = comparison_run(data, 4, table.range.comparison, hand_model);
  }

  std::string written(Layout layout, int margin = 0) {
    StringSink sink;
    TextChannel channel(sink, 132);
    Document doc{channel, layout, margin, [this] { ++pauses; }};
    write_sensitivity_table(doc, data, labels, table);
    return sink.bytes();
  }

  DataSet data;
  LabelTables labels;
  SensitivityTable table;
  int pauses = 0;
};

// Lines joined with CRLF, each ending in one.
std::string lines(const std::vector<std::string>& list) {
  std::string bytes;
  for (const std::string& line : list) bytes += line + "\r\n";
  return bytes;
}

// The text layout as its line table gives it, for left margin m (11 blanks put a line
// at column 12 on the printer). Lines that start at column 1 whatever the margin: 6,
// 12, 14, 18 and the empty line after the rows. Rows: x with "####.##_|", the eleven
// shares with "###.#" (12.25 shows 12.3 and 112.125 shows 112.1, halves away from
// zero), the total with "######.#", the speed with "_|####" (60.5 shows 61) and the
// change with "####": (1200 - 1400) x 100 / 1400 = -14.29 shows -14.
std::string text_fixture(const std::string& m) {
  return lines(
      {m + "                  VELOMAR version 4.0",
       m,
       m + "Test road",
       m,
       m + "__ Sensitivity Table " + std::string(59, '_'),
       "",
       m + "Variable     :  Roughness (IRI, m/km)",
       m + "Minimum value:  2",
       m + "Maximum value:  4",
       m + "Interval     :  2",
       m + "Comparison   :  4",
       "",
       m + "         Cost Breakdown by Percentage and Total GUX per 1000 vehicle-km",
       " ",
       m + "VARIABLE FUEL LUBR TIRE CREW PASS CARG M.L. M.P. DEPR INTE OVER   TOTAL SPEED  C",
       m + "           %    %    %    %    %    %    %    %    %    %    %     GUX   km/   %",
       m + "                                                                    $    hour",
       " ",
       m + "   2.00| 12.3 22.0 32.0 42.0 52.0 62.0 72.0 82.0 92.0102.0112.1  1200.0|  61 -14",
       m + "   4.00| 14.3 24.0 34.0 44.0 54.0 64.0 74.0 84.0 94.0104.0114.1  1400.0|  61   0",
       ""});
}

// Lines 1 to 12 of the delimited layout: the delimited standard heading, the five range
// lines after one double quote, an empty line.
std::vector<std::string> delimited_top() {
  return {"\"\",\"\",\"\",\"VELOMAR version 4.0\"",
          "\"\"",
          "\"Test road\"",
          "\"\"",
          "\"Sensitivity Table\"",
          "",
          "\"Variable     :  Roughness (IRI, m/km)",
          "\"Minimum value:  2",
          "\"Maximum value:  4",
          "\"Interval     :  2",
          "\"Comparison   :  4",
          ""};
}

TEST_F(SensitivityLayout, TextOnTheScreenAndInFilesStartsAtColumnOne) {
  EXPECT_EQ(written(Layout::kText), text_fixture(""));
  EXPECT_EQ(pauses, 1);  // the only pause, after the empty line that ends the table
}

TEST_F(SensitivityLayout, TextOnThePrinterStartsTheMarginLinesAtColumnTwelve) {
  EXPECT_EQ(written(Layout::kText, 12), text_fixture(std::string(11, ' ')));
}

TEST_F(SensitivityLayout, DelimitedRowsRoundTheirNumbers) {
  // Shares to 2 decimals (112.125 gives 112.12, the half to the even hundredth), total,
  // speed and change to 1 (-14.2857 gives -14.3).
  std::vector<std::string> expected = delimited_top();
  for (const char* line :
       {"\"\",\"\",\"\",\"Cost Breakdown by Percentage and Total GUX per 1000 vehicle-km\"", "",
        "\" VARIABLE\",\"\",\"\",\"FUEL\",\"LUBR\",\"TIRE\",\"CREW\",\"PASS\",\"CARG\","
        "\"M.L.\",\"M.P.\",\"DEPR\",\"INTE\",\"OVER\",\"TOTAL\",\"\",\"SPEED\",\"  C\"",
        "\"         \",\"\",\"\",\"  % \",\"  % \",\"  % \",\"  % \",\"  % \",\"  % \","
        "\"  % \",\"  % \",\"  % \",\"  % \",\"  % \",\" GUX \",\"\",\" km/ \",\"  %\"",
        "\"         \",\"\",\"\",\"    \",\"    \",\"    \",\"    \",\"    \",\"    \","
        "\"    \",\"    \",\"    \",\"    \",\"    \",\"  $  \",\"\",\"hour \",\"   \"",
        "", "2,\"\",\"  |\",12.25,22,32,42,52,62,72,82,92,102,112.12,1200,\"  |\",60.5,-14.3",
        "4,\"\",\"  |\",14.25,24,34,44,54,64,74,84,94,104,114.12,1400,\"  |\",61,0", ""}) {
    expected.push_back(line);
  }
  EXPECT_EQ(written(Layout::kDelimited), lines(expected));
}

TEST_F(SensitivityLayout, DumpListsTheChosenResultsInFreeFormat) {
  struct Case {
    float low, high;
    const char* header;
    const char* row2;
    const char* row4;
  };
  const Case cases[] = {
      // R(13) to R(15): " 0 ", "   | ", then each number with a blank after it.
      {13, 15, " 0    |  13  14  15  |", " 2    |  1200  6 -.25  |", " 4    |  1400  12 -.5  |"},
      // 70.6 and 71.6 name R(71) and R(72); 72.6 and beyond name none and are left out.
      {70.6f, 75, " 0    |  70.6  71.6  |", " 2    |  7 -8  |", " 4    |  7 -8  |"},
      // Nothing to list: the bars alone.
      {5, 4, " 0    |  |", " 2    |  |", " 4    |  |"},
      {-3, 0, " 0    |  |", " 2    |  |", " 4    |  |"},
  };
  for (const Case& c : cases) {
    table.dump_low = c.low;
    table.dump_high = c.high;
    std::vector<std::string> expected = delimited_top();
    for (const char* line : {c.header, "", c.row2, c.row4, ""}) expected.push_back(line);
    EXPECT_EQ(written(Layout::kDump), lines(expected)) << c.low << " to " << c.high;
  }
}

TEST_F(SensitivityLayout, RowsAsNumbersHoldWhatTheRowsShow) {
  const std::vector<SensitivityRow> rows = sensitivity_rows(data, table);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].x, 2);
  EXPECT_EQ(rows[0].shares[0], 12.25f);
  EXPECT_EQ(rows[0].shares[10], 112.125f);
  EXPECT_EQ(rows[0].total, 1200);
  EXPECT_EQ(rows[0].speed, 60.5f);
  EXPECT_FLOAT_EQ(rows[0].change, -14.285714f);
  EXPECT_EQ(rows[1].change, 0);
}

}  // namespace
}  // namespace gux
