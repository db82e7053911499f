/*
 * Checks the two text forms of a sensitivity chart, the delimited file and the printed page,
 * against lines laid out by hand. The fixture holds a title, labels, a chart and a view; a test
 * changes the view where it needs another chart or a comparison, then passes one of the two
 * writers to written(), which collects its output in memory. Two tests compare the whole output
 * byte for byte, and the two between them look for the fragments that differ with positive or very
 * large values.
 */
#include "layouts/chart_files.h"

#include <gtest/gtest.h>

#include <string>

#include "analyses/hand_runs.h"
#include "core/program_version.h"
#include "core/string_sink.h"

namespace gux {
namespace {

// 61 characters with number signs at positions `from` to `to` (none when to < from).
std::string bar(int from, int to) {
  std::string text(61, ' ');
  // Positions count from 1 and the string from 0. On a scale from -30 to 30 zero falls between
  // positions 30 and 31, so -24 is bar(7, 30) and 24 is bar(31, 54).
  for (int p = from; p <= to; ++p) text[size_t(p - 1)] = '#';
  return text;
}
const std::string kNoBar(61, ' ');

// --- The delimited chart file and the print layout, byte for byte ---------------------------
//
// Laid out by hand from the file and print layouts: the step value in 6 positions with 1
// decimal, the shown value as ", ", 9 positions with 2 decimals and " ,", then the bar
// between double quotes; the scale labels in 7 positions with 1 decimal.

class ChartFiles : public ::testing::Test {
 protected:
  ChartFiles() : chart(hand_chart()) {
    // Labels are numbered from 1, hence the - 1. The leading "I  " does not appear in the expected
    // lines, while the blank before a result label does: it is the one after "Chart  12:".
    labels.input[4 - 1] = "I  Roughness (IRI, m/km)";
    labels.result[13 - 1] = " Total cost per 1000 vehicle-km";
    labels.result[16 - 1] = " Fuel cost";
  }

  std::string written(void (*write)(TextChannel&, const ChartPage&)) {
    StringSink sink;
    TextChannel out(sink, 132);
    // Uses the members as they stand, so a test has to change view before the call.
    write(out, {title, labels, chart, view});
    return sink.bytes();
  }

  static std::string lines(std::initializer_list<std::string> texts) {
    std::string bytes;
    // The last text gets its CR LF too, so the form feed that ends the printout is a line of its
    // own.
    for (const std::string& t : texts) bytes += t + "\r\n";
    return bytes;
  }

  std::string title = "Test road   ";
  LabelTables labels;
  SensitivityChart chart;
  ChartView view;
};

TEST_F(ChartFiles, DelimitedFileOfChartTwelve) {
  const std::string q = "\"";
  EXPECT_EQ(written(write_delimited_chart_file),
            lines({
                R"L("Sensitivity Chart")L",
                "",
                R"L("Test road   ")L",  // the title keeps its trailing blanks here
                "",
                "",
                R"L("Chart  12: Total cost per 1000 vehicle-km")L",
                "",
                R"L("       |---------- Roughness (IRI, m/km)")L",
                R"L("       |        |- Predicted Values")L",
                R"L("       |        |   ")L",
                " -30.0,    -30.00 ," + q + bar(1, 30) + q,
                " -24.0,    -24.00 ," + q + bar(7, 30) + q,
                " -18.0,    -18.00 ," + q + bar(13, 30) + q,
                " -12.0,    -12.00 ," + q + bar(19, 30) + q,
                "  -6.0,     -6.00 ," + q + bar(25, 30) + q,
                "   0.0,      0.00 ," + q + kNoBar + q,
                "   6.0,      6.00 ," + q + bar(31, 36) + q,
                "  12.0,     12.00 ," + q + bar(31, 42) + q,
                "  18.0,     18.00 ," + q + bar(31, 48) + q,
                "  24.0,     24.00 ," + q + bar(31, 54) + q,
                "  30.0,     30.00 ," + q + bar(31, 60) + q,
                "",
                R"L(" "," ","|-------------|--------------|--------------|--------------|")L",
                R"L("""""  -30.0      -15.0            0.0           15.0          30.0")L",
            }));
}

TEST_F(ChartFiles, DelimitedFileOfAllPositiveValuesStartsTheBarsAndTheScaleAtZero) {
  // The scale is 0 to 66 over 60 positions: 6 gives 6 / 66 x 60 = 5.45, hence 5 signs from the
  // left end, and the first quarter mark is 66 / 4 = 16.5.
  view.chart = 13;  // 6 to 66
  const std::string bytes = written(write_delimited_chart_file);
  EXPECT_NE(bytes.find("\r\n -30.0,      6.00 ,\"#####     "), std::string::npos) << bytes;
  EXPECT_NE(bytes.find("\r\n\"\"\"\"\"    0.0       16.5"), std::string::npos) << bytes;
}

TEST_F(ChartFiles, LargeValuesTakeTheExponentForms) {
  view.comparison = true;
  view.step = 6;  // R(13) is 0 there: the percentages are x x 10^9
  const std::string bytes = written(write_delimited_chart_file);
  EXPECT_NE(bytes.find("\"       |        |- Comparison in Percentage with Cell (     0.0 ) \""),
            std::string::npos)
      << bytes;
  // 30 x 10^9 does not fit 9 positions with 2 decimals and is written as .300E+11, while the 0 of
  // step 6 in the same file keeps the plain form.
  EXPECT_NE(bytes.find("\r\n  30.0,  .300E+11 ,\""), std::string::npos) << bytes;
  EXPECT_NE(bytes.find("\r\n   0.0,      0.00 ,\""), std::string::npos) << bytes;
  // "-.3E+11" fills the 7 positions of a scale label, so no blank stands between it and the
  // quotes.
  EXPECT_NE(bytes.find("\r\n\"\"\"\"\"-.3E+11"), std::string::npos) << bytes;
  EXPECT_NE(bytes.find(" .3E+11\"\r\n"), std::string::npos) << bytes;
}

TEST_F(ChartFiles, PrintoutOfTheComparisonFromColumnTwelve) {
  view.chart = 15;  // R(16), compared with step 6: -50 to 50
  // The scale is 100 percent wide on 60 positions, so 10 percent is 6 signs, bar(31, 36).
  view.comparison = true;
  view.step = 6;
  // Eleven blanks put the text in column 12. Some empty lines carry this indent and others have no
  // characters at all, and the comparison of bytes tells them apart.
  const std::string at12(11, ' ');
  EXPECT_EQ(written(write_chart_printout),
            lines({
                at12 + std::string(20, ' ') + kProgramBanner,
                at12,
                at12 + "Test road   ",
                at12,
                at12 + "__ Sensitivity Chart " + std::string(59, '_'),
                "",
                "",
                at12 + "Chart  15: Fuel cost",
                "",
                at12 + "    |----------- Roughness (IRI, m/km)",
                at12 + "    |         |- Comparison in Percentage with Cell (     0.0 ) ",
                at12 + "    |         |   ",
                at12 + " -30.0 |   -50.00 " + bar(1, 30),
                at12 + " -24.0 |   -40.00 " + bar(7, 30),
                at12 + " -18.0 |   -30.00 " + bar(13, 30),
                at12 + " -12.0 |   -20.00 " + bar(19, 30),
                at12 + "  -6.0 |   -10.00 " + bar(25, 30),
                at12 + "   0.0 |     0.00 " + kNoBar,
                at12 + "   6.0 |    10.00 " + bar(31, 36),
                at12 + "  12.0 |    20.00 " + bar(31, 42),
                at12 + "  18.0 |    30.00 " + bar(31, 48),
                at12 + "  24.0 |    40.00 " + bar(31, 54),
                at12 + "  30.0 |    50.00 " + bar(31, 60),
                at12 + std::string(19, ' ') +
                    "|-------------|--------------|--------------|--------------|",
                std::string(26, ' ') + "  -50.0        -25.0            0.0           25.0" +
                    "          50.0",
                "",
                "\f",
            }));
}

}  // namespace
}  // namespace gux
