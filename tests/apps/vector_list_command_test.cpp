// gux-calc inputs and gux-calc results without a file: the lists of what a sections file
// and its result columns name, checked against the shipped language file and the ranges
// value entry accepts.
#include <gtest/gtest.h>

#include <algorithm>

#include <map>
#include <string>
#include <vector>

#include "apps/run_program.h"
#include "support/scratch_directory.h"
#include "support/shipped_language.h"

namespace gux {
namespace {

using testing::csv_cells;
using testing::run_program;
using testing::RunResult;

// Checks the lists that `gux-calc inputs` and `gux-calc results` print when no file is given, in
// csv, text and JSON. The csv tests split the output with lines_of and csv_cells, then compare
// labels with the shipped language file and page numbers with ones worked out here. The text and
// JSON test compares chosen lines at fixed positions, so an entry added or moved in the lists
// shifts the indexes used there.
const std::string kCalc = GUX_BINARY_DIR "/gux-calc";

// Returns the text between the `end` marks, without the marks. Text after the last mark is left
// out of the result and reported as a failure.
std::vector<std::string> lines_of(const std::string& text, const std::string& end) {
  std::vector<std::string> lines;
  size_t start = 0;
  // Two marks in a row give an empty string, which is how the text test finds the line between its
  // two tables.
  for (size_t stop; (stop = text.find(end, start)) != std::string::npos; start = stop + end.size())
    lines.push_back(text.substr(start, stop - start));
  EXPECT_EQ(start, text.size()) << "the last line has no line end";
  return lines;
}

std::string trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  // Without this, a text of blanks alone would pass npos to substr, which throws.
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

class VectorList : public ::testing::Test {
 protected:
  RunResult calc(const std::vector<std::string>& args) {
    return run_program(kCalc, args, dir_.path());
  }
  testing::ScratchDirectory dir_;
};

TEST_F(VectorList, InputsListEveryItemOfTheInputPagesWithItsLabelAndRange) {
  // The page-1 ranges of value entry, and the first input of each page with its items.
  const std::map<int, std::vector<std::string>> ranges = {
      {3, {"0", "1", "Enter 0 OR 1."}},
      {4, {"1", "25", "Valid range is from 1 to 25."}},
      {5, {"0", "12", "Valid range is from 0 to 12."}},
      {6, {"0", "12", "Valid range is from 0 to 12."}},
      {7, {"0", "100", "Valid range is from 0 to 100."}},
      {8, {"0", "1000", "Valid range is from 0 to 1000."}},
      {9, {"0", "0.2", "Valid range is from 0 to .20."}},
      {10, {"0", "5000", "Valid range is from 0 to 5000."}},
      {11, {"0", "1", "Enter 0 or 1."}},
  };
  // `first` is the V number of item 1; the page's other items follow without a gap.
  struct Page {
    int page, first, items;
  };
  // Page 2 is absent since its one input, V13, has no item number and is checked apart. Page 3
  // covers V27 to V36.
  const std::vector<Page> pages = {{1, 3, 9},   {3, 27, 10}, {4, 40, 6},  {5, 52, 7},
                                   {6, 63, 10}, {7, 74, 11}, {8, 85, 12}, {9, 99, 5}};
  const RunResult run = calc({"inputs", "--format", "csv"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const std::vector<std::string> lines = lines_of(run.out, "\r\n");
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0],
            "\"input\",\"page\",\"item\",\"label\",\"unit\",\"low\",\"high\",\"range\",\"part\"");
  std::map<int, std::vector<std::string>> rows;
  std::vector<std::string> others;  // after the inputs, the file's other columns
  for (size_t k = 1; k < lines.size(); ++k) {
    const std::vector<std::string> cells = csv_cells(lines[k]);
    ASSERT_EQ(cells.size(), 9u) << lines[k];
    // Once a row that is no input has come, the rest go to `others` too, so an input listed late
    // shows up as a wrong entry there.
    if (cells[0][0] != 'V' || !others.empty()) {
      others.push_back(cells[0] + " " + cells[5] + " " + cells[8]);
      continue;
    }
    rows[std::stoi(cells[0].substr(1))] = cells;
  }
  EXPECT_EQ(others,
            (std::vector<std::string>{
                "id  section", "length 0 section", "aadt.NAME 0 section", "capital  appraisal",
                "road_maintenance  appraisal", "residual  appraisal", "iri_growth  appraisal",
                "iri_increase  appraisal", "growth.NAME  appraisal", "COL  keep"}));
  const std::vector<std::string>& language = testing::shipped_language_lines();
  size_t expected_rows = 1;  // the vehicle class, V13
  for (const Page& page : pages) {
    for (int item = 1; item <= page.items; ++item) {
      ++expected_rows;
      const int i = page.first + item - 1;
      SCOPED_TRACE("V" + std::to_string(i));
      // Has to stop the test: rows[i] would add an empty vector for a missing input, and cells[1]
      // would read past its end.
      ASSERT_TRUE(rows.count(i));
      const std::vector<std::string>& cells = rows[i];
      EXPECT_EQ(cells[1], std::to_string(page.page));
      EXPECT_EQ(cells[2], std::to_string(item));
      // V(i)'s label is in the language file's element i - 1, after three characters that are cut
      // off.
      EXPECT_EQ(cells[3], trimmed(language.at(size_t(i - 1)).substr(3)));
      EXPECT_EQ(cells[8], page.page == 1 ? "road" : "vehicle");
      if (ranges.count(i)) {
        EXPECT_EQ(std::vector<std::string>(cells.begin() + 5, cells.begin() + 8), ranges.at(i));
      } else {
        EXPECT_EQ(cells[5] + cells[6] + cells[7], "");
      }
    }
  }
  // Finds inputs listed beyond those of the pages: 70 items and V13 make 71.
  EXPECT_EQ(rows.size(), expected_rows);
  ASSERT_TRUE(rows.count(13));
  EXPECT_EQ(rows[13][1] + "/" + rows[13][2] + "/" + rows[13][8], "2//vehicle");
  EXPECT_EQ(rows[4][4], "m/km");
}

TEST_F(VectorList, ResultsWithoutAFileListTheComputedResults) {
  const RunResult run = calc({"results", "--format", "csv"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> lines = lines_of(run.out, "\r\n");
  ASSERT_EQ(lines.size(), 1 + 69u);
  EXPECT_EQ(lines[0], "\"result\",\"page\",\"line\",\"label\",\"unit\"");
  const std::vector<std::string>& language = testing::shipped_language_lines();
  for (int i = 2; i <= 70; ++i) {
    const std::vector<std::string> cells = csv_cells(lines[size_t(i - 1)]);
    ASSERT_EQ(cells.size(), 5u) << lines[size_t(i - 1)];
    EXPECT_EQ(cells[0], "R" + std::to_string(i));
    EXPECT_EQ(cells[1], std::to_string((i - 1) / 12 + 1));
    EXPECT_EQ(cells[2], std::to_string((i - 1) % 12 + 1));
    // The results' labels start after 108 elements, so R2's is element 109, with one leading
    // character cut off.
    EXPECT_EQ(cells[3], trimmed(language.at(size_t(108 + i - 1)).substr(1))) << i;
  }
  EXPECT_EQ(csv_cells(lines[12])[4], "currency/1000 vkm");  // R13
}

TEST_F(VectorList, TextAndJsonCarryTheSameList) {
  const RunResult text = calc({"inputs"});
  ASSERT_EQ(text.status, 0) << text.err;
  const std::vector<std::string> lines = lines_of(text.out, "\n");
  EXPECT_EQ(lines[0],
            "input  page  item  label                        unit          low  high  part");
  // Within 80 columns: a long label goes on under itself, the range message is csv's and
  // json's only.
  EXPECT_EQ(lines[2],
            "V4     1     2     Roughness (IRI, m/km)        m/km          1    25    road");
  EXPECT_EQ(lines[9],
            "V11    1     9     Reduce desired speed: 1                    0    1     road");
  EXPECT_EQ(lines[10], "                   yes, 0 no");
  size_t inputs = 0;
  for (const std::string& line : lines) {
    EXPECT_LE(line.size(), 80u) << line;
    if (line.rfind('V', 0) == 0) ++inputs;
  }
  EXPECT_EQ(inputs, 71u);
  // Then, under an empty line, the file's columns that are no inputs.
  const auto blank = std::find(lines.begin(), lines.end(), "");
  ASSERT_NE(blank, lines.end());
  EXPECT_EQ(blank[1], "column            unit           low  part       label");
  // The entry for id takes up two lines, so length is at index 4.
  EXPECT_EQ(blank[4], "length            km             0    section    the section's length");
  std::vector<std::string> others;
  for (auto line = blank + 2; line != lines.end(); ++line) {
    if (!line->empty() && (*line)[0] != ' ') others.push_back(line->substr(0, line->find(' ')));
  }
  EXPECT_EQ(others, (std::vector<std::string>{"id", "length", "aadt.NAME", "capital",
                                              "road_maintenance", "residual", "iri_growth",
                                              "iri_increase", "growth.NAME", "COL"}));

  const RunResult json = calc({"inputs", "--format", "json"});
  ASSERT_EQ(json.status, 0) << json.err;
  const std::vector<std::string> objects = lines_of(json.out, "\n");
  // 71 inputs and 10 other columns, one object a line, and the two lines of the array's brackets.
  // Index 0 is the opening one, so id is at 72 and length at 73.
  ASSERT_EQ(objects.size(), 73u + 10);
  EXPECT_EQ(objects[73],
            "  {\"input\": \"length\", \"page\": null, \"item\": null, \"label\": \"the section's "
            "length\", \"unit\": \"km\", \"low\": 0, \"high\": null, \"range\": \"a length is 0 km "
            "or more.\", \"part\": \"section\"},");
  EXPECT_EQ(objects[2],
            "  {\"input\": \"V4\", \"page\": 1, \"item\": 2, \"label\": \"Roughness (IRI, m/km)\", "
            "\"unit\": \"m/km\", \"low\": 1, \"high\": 25, \"range\": \"Valid range is from 1 to "
            "25.\", \"part\": \"road\"},");
  // Index 10 is V13, after V3 to V11 at 1 to 9; the next one is V27, which has an item number
  // again.
  EXPECT_EQ(objects[11].find("\"item\": null"), std::string::npos);
  EXPECT_NE(objects[10].find("\"input\": \"V13\", \"page\": 2, \"item\": null"), std::string::npos)
      << objects[10];
}

TEST_F(VectorList, TheDefaultCommandStillNeedsAFile) {
  // `inputs` and `results` work without a file, but a call with no words at all is refused with
  // the usage status.
  const RunResult run = calc({});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
}

}  // namespace
}  // namespace gux
