// The pictures the report layouts choose: by label code in the road and utilisation
// sections, and by size above the thresholds, compared with the stored single-precision
// value (1E+11 is held as 99999997952, below 99999999999; 1E+10 is held exactly).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "layouts/report_fixture.h"
#include "layouts/report_layouts.h"

namespace gux {
namespace {

struct PictureCase {
  const char* name;
  testing::LayoutWriter write;
  bool input;  // V(index), else R(index)
  int index;
  float value;
  const char* label;  // text of the line the value stands on
  const char* shown;  // from column 63 to the end of the line, worked out by hand
};

// Shown in the test names instead of the case's bytes.
void PrintTo(const PictureCase& c, std::ostream* os) {
  *os << c.name;
}

class ReportPictures : public ::testing::TestWithParam<PictureCase> {};

TEST_P(ReportPictures, ShowTheValueWithThePictureItsSizeAndCodeAskFor) {
  const PictureCase& c = GetParam();
  DataSet data = testing::report_data_set();
  (c.input ? data.v(c.index) : data.r(c.index)) = c.value;
  const std::string bytes = testing::render(c.write, data, testing::shipped_labels());
  for (const std::string& l : testing::lines_of(bytes)) {
    if (l.find(c.label) == std::string::npos) continue;
    ASSERT_GE(l.size(), 62u) << l;
    EXPECT_EQ(l.substr(62), c.shown) << l;
    return;
  }
  FAIL() << "no line holds " << c.label;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReportPictures,
    ::testing::Values(
        // An "I" item of seven digits: separators and 7 blanks in the input data report,
        // none and 9 blanks in the results report.
        PictureCase{"InputReportWholeNumber", write_input_data_report, true, 10, 1234567,
                    "Altitude", "       1,234,567"},
        PictureCase{"ResultsReportWholeNumber", write_results_report, true, 10, 1234567, "Altitude",
                    "         1234567"},
        PictureCase{"InputReportExponentTwoDecimals", write_input_data_report, true, 63, 1.5e11f,
                    "New vehicle price", "         .15E+12"},
        PictureCase{"ResultsReportExponentThreeDecimals", write_results_report, true, 63, 1.5e11f,
                    "New vehicle price", "        .150E+12"},
        PictureCase{"InputReport1E11StaysFixed", write_input_data_report, true, 63, 1e11f,
                    "New vehicle price", "  99999997952.00"},
        PictureCase{"ResultsReport1E11StaysFixed", write_results_report, true, 63, 1e11f,
                    "New vehicle price", "  99999997952.00"},
        PictureCase{"ResultsReportMeanSpeedLarge", write_results_report, false, 12, 2e11f,
                    "Mean speed", "        .200E+12"},
        PictureCase{"InputPrintout1E10IsExponent", write_input_data_printout, true, 63, 1e10f,
                    "New vehicle price", "         .100E+11"},
        PictureCase{"InputPrintout1E11IsExponent", write_input_data_printout, true, 63, 1e11f,
                    "New vehicle price", "         .100E+12"},
        PictureCase{"InputPrintoutBelow1E10IsFixed", write_input_data_printout, true, 63, 9e9f,
                    "New vehicle price", "   8999999488.000"},  // 9E+9 as held
        PictureCase{"ResultsPrintout1E11StaysFixed", write_results_printout, false, 64, 1e11f,
                    "Load per wheel", " 99999997952.0000"},
        PictureCase{"ResultsPrintout1point5E11IsExponent", write_results_printout, false, 64,
                    1.5e11f, "Load per wheel", "        .1500E+12"}),
    [](const auto& info) { return std::string(info.param.name); });

// Labels of three characters or more everywhere: "D   Item 001" and so on.
LabelTables long_labels() {
  LabelTables labels;
  for (int i = 1; i <= kInputCount; ++i) {
    labels.input[size_t(i - 1)] = "D   Item " +
                                  std::string(i < 10    ? "00"
                                              : i < 100 ? "0"
                                                        : "") +
                                  std::to_string(i);
  }
  for (int i = 1; i <= kResultCount; ++i) {
    labels.result[size_t(i - 1)] = "    Item " + std::string(i < 10 ? "0" : "") + std::to_string(i);
  }
  return labels;
}

// The heading lines of a file (margin 0) with the given bar.
std::vector<std::string> heading(const std::string& bar) {
  return {std::string(21, ' ') + "VELOMAR", "", "", "", bar, " "};
}

// The expected print-out of an empty data set: pages of the given numbers of lines, each
// under its heading, a form-feed line before each later heading and at the end.
std::string printout(const std::vector<std::string>& items, const std::vector<int>& pages,
                     const std::string& first_bar, const std::string& later_bar, bool feeds,
                     const std::string& zero) {
  std::vector<std::string> lines;
  size_t next = 0;
  for (size_t p = 0; p < pages.size(); ++p) {
    if (p > 0 && feeds) lines.push_back("\f");
    for (const std::string& l : heading(p == 0 ? first_bar : later_bar)) lines.push_back(l);
    for (int k = 0; k < pages[p]; ++k) {
      lines.push_back(testing::line({{1, items.at(next++)}, {63, zero}}));
    }
  }
  if (feeds) lines.push_back("\f");
  return testing::file_bytes(lines);
}

std::vector<std::string> item_texts(int first, int last, bool input) {
  std::vector<std::string> out;
  for (int i = first; i <= last; ++i) {
    const std::string number = std::to_string(i);
    out.push_back("   Item " + std::string((input ? 3 : 2) - number.size(), '0') + number);
  }
  return out;
}

const std::string kInputFirstBar = "__ Input Data Print-out 1/2 " + std::string(52, '_');
const std::string kInputLaterBar = "__ Input Data Print-out 2/2 " + std::string(51, '_');
const std::string kInputZero = testing::right(17, "0.000");

TEST(ReportPages, An108LineInputPrintoutHasPagesOf47And47And14) {
  DataSet empty;
  for (float answer : {1.0f, 2.0f}) {
    const bool feeds = answer == 1;
    EXPECT_EQ(testing::render(write_input_data_printout, empty, long_labels(), 0, answer),
              printout(item_texts(1, 108, true), {47, 47, 14}, kInputFirstBar, kInputLaterBar,
                       feeds, kInputZero))
        << "answer " << answer;
  }
}

TEST(ReportPages, ShortLabelsLeaveNoLineAndDoNotCount) {
  LabelTables labels = long_labels();
  labels.input[5 - 1] = "*";
  labels.input[6 - 1] = "";
  labels.input[107 - 1] = "I1";
  std::vector<std::string> items = item_texts(1, 4, true);
  for (const std::string& l : item_texts(7, 106, true)) items.push_back(l);
  items.push_back("   Item 108");
  EXPECT_EQ(testing::render(write_input_data_printout, DataSet{}, labels, 0, 2),
            printout(items, {47, 47, 11}, kInputFirstBar, kInputLaterBar, false, kInputZero));
}

// The page is full before the next label is looked at: 47 lines and then only short
// labels still give the heading of page 2, with nothing under it, and its form feed.
TEST(ReportPages, AFullPageFollowedOnlyByShortLabelsStillStartsTheNextPage) {
  LabelTables labels = long_labels();
  for (int i = 48; i <= 108; ++i) labels.input[size_t(i - 1)] = i % 2 ? "" : "ab";
  EXPECT_EQ(
      testing::render(write_input_data_printout, DataSet{}, labels, 0, 1),
      printout(item_texts(1, 47, true), {47, 0}, kInputFirstBar, kInputLaterBar, true, kInputZero));
}

TEST(ReportPages, TheResultsPrintoutsLaterBarHasNoBlankAfter2Of2) {
  EXPECT_EQ(testing::render(write_results_printout, DataSet{}, long_labels(), 0, 1),
            printout(item_texts(1, 72, false), {47, 25},
                     "__ Results Print-out 1/2 " + std::string(55, '_'),
                     "__ Results Print-out 2/2" + std::string(56, '_'), true,
                     testing::right(17, "0.0000")));
}

}  // namespace
}  // namespace gux
