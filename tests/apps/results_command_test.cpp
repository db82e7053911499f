// gux-calc FILE and gux-calc results: R(1) to R(72) of a saved data set as text, csv or json.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <regex>
#include <string>
#include <vector>

#include "apps/gux_calc_fixture.h"

namespace gux::calc_test {
namespace {

// Runs gux-calc on the saved ROAD.GUX, takes its output apart with a regular expression for the
// format, and checks index, value and label of the 72 results against the fixture's expectations.
// Further tests change one or two inputs in a copy of data_, save it under another name and expect
// an error note or a full result list. GuxCalcControlBytes adds a second language file whose
// labels hold control bytes.
TEST_F(GuxCalc, TextPrintsIndexValueAndLabelForEachOfTheSeventyTwoResults) {
  const RunResult run = calc({"--lang", "xx", "ROAD.GUX"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");

  const std::vector<std::string> lines = lines_of(run.out);
  ASSERT_EQ(lines.size(), 72u);
  // The optional blank pads an index of one digit to two; the label takes the rest of the line.
  const std::regex line_form(R"( ?(\d+)  (\S+) +(.+))");
  for (int i = 1; i <= kResultCount; ++i) {
    std::smatch m;
    ASSERT_TRUE(std::regex_match(lines[i - 1], m, line_form)) << lines[i - 1];
    EXPECT_EQ(m[1], std::to_string(i));
    expect_value(i, m[2]);
    EXPECT_EQ(m[3], expected_label(i));
  }
}

TEST_F(GuxCalc, CsvHasAHeaderAndQuotesEveryLabelDoublingItsQuotes) {
  const RunResult run = calc({"--format", "csv", "--lang", "XX", "ROAD.GUX"});
  ASSERT_EQ(run.status, 0) << run.err;

  const std::vector<std::string> lines = lines_of(run.out, "\r\n");
  ASSERT_EQ(lines.size(), 73u);
  EXPECT_EQ(lines[0], "index,value,label,name");
  // The label group keeps its outer quotes, and the name column after it marks where it ends, so
  // doubled quotes inside stay visible.
  const std::regex row_form(R"re((\d+),([^,]+),(".*"),"R(\d+)")re");
  for (int i = 1; i <= kResultCount; ++i) {
    std::smatch m;
    ASSERT_TRUE(std::regex_match(lines[i], m, row_form)) << lines[i];
    EXPECT_EQ(m[1], std::to_string(i));
    expect_value(i, m[2]);
    EXPECT_EQ(m[3], i == 5 ? "\"Crew \"\"time\"\", h\\1000 \xc3\xa9t\xc2\xb2\""
                           : "\"" + expected_label(i) + "\"");
    EXPECT_EQ(m[4], std::to_string(i));
  }
}

TEST_F(GuxCalc, JsonHoldsTheEscapedTitleAndOneObjectPerResultWithValidNumbers) {
  const RunResult run = calc({"--format=json", "--lang=xx", "ROAD.GUX"});
  ASSERT_EQ(run.status, 0) << run.err;

  const std::vector<std::string> lines = lines_of(run.out);
  // Three lines come before the objects and two after: 3 + 72 + 2 = 77, so result i is at lines[2
  // + i].
  ASSERT_EQ(lines.size(), 72u + 5);
  EXPECT_EQ(lines[0], "{");
  EXPECT_EQ(lines[1], R"(  "title": "Trunk road \"A\", section 2",)");
  EXPECT_EQ(lines[2], R"(  "results": [)");
  // The value group takes just what json allows as a number, so nan, .5 or 007 would not match. In
  // a label, a backslash must be followed by a quote or by another backslash.
  const std::regex object_form(
      R"re(    \{"index": (\d+), "value": (-?(?:0|[1-9]\d*)(?:\.\d+)?(?:[eE][+-]?\d+)?), "label": "((?:[^"\\]|\\["\\])*)", "name": "R(\d+)"\}(,?))re");
  for (int i = 1; i <= kResultCount; ++i) {
    std::smatch m;
    ASSERT_TRUE(std::regex_match(lines[2 + i], m, object_form)) << lines[2 + i];
    EXPECT_EQ(m[1], std::to_string(i));
    expect_value(i, m[2]);
    EXPECT_EQ(m[3], i == 5 ? R"(Crew \"time\", h\\1000 )"
                             "\xc3\xa9t\xc2\xb2"
                           : expected_label(i));
    EXPECT_EQ(m[4], std::to_string(i));
    EXPECT_EQ(m[5], i < kResultCount ? "," : "");
  }
  EXPECT_EQ(lines[75], "  ]");
  EXPECT_EQ(lines[76], "}");
}

TEST_F(GuxCalc, CompleteDataSetWhoseModelDividesByZeroReportsCodeElevenWithoutResults) {
  // A heavy vehicle (class 5) without tires: the wheel load divides by the tire count V(40).
  DataSet data = data_;
  data.v(40) = 0;
  write_bytes(dir_ / "BARE.GUX", format_data_file(data.title, data.v));
  DataSet loaded;
  // Loads the same bytes here to settle the premise: the inputs count as complete and no fixed
  // speed is missing, so the status 1 below comes from the model.
  apply_loaded_data(loaded, parse_data_file(format_data_file(data.title, data.v)));
  ASSERT_TRUE(inputs_complete(loaded));
  ASSERT_FALSE(fixed_speed_missing(loaded.v));

  for (const char* format : {"text", "csv", "json"}) {
    const RunResult run = calc({"--format", format, "BARE.GUX"});
    EXPECT_EQ(run.status, 1) << format;
    EXPECT_EQ(run.err, "gux-calc: BARE.GUX: Division by zero (error 11)\n");
    // Not even the csv header or the opening brace of json may be out when the model fails.
    EXPECT_EQ(run.out, "");
  }
}

TEST_F(GuxCalc, AFixedSpeedThatIsGivenIsComputed) {
  DataSet data = data_;
  data.v(102) = 1;
  data.v(103) = 40;
  write_bytes(dir_ / "FIXED.GUX", format_data_file(data.title, data.v));
  const RunResult run = calc({"FIXED.GUX"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(lines_of(run.out).size(), 72u);
}

// A language file from the current directory may hold any byte: ESC, BEL, a tab, DEL and
// the C1 CSI byte reach standard output as the glyphs the screen shows for them (code page
// 437 in UTF-8), never as control bytes for the terminal.
class GuxCalcControlBytes : public GuxCalc {
 protected:
  void SetUp() override {
    GuxCalc::SetUp();
    std::string labels = language_file();
    // Both searched labels are 10 bytes long, as the replace calls state. The line end after Input
    // 4 and the blank after Result 7 keep the search from stopping at a longer number such as 40
    // or 70.
    labels.replace(labels.find("*Input 4\r\n"), 10, "  2 Rough\x1b]0;x\x07\r\n");
    labels.replace(labels.find(" Result 7 "), 10, " Esc\x1b[2J bell\x07 tab\x09 del\x7f csi\x9b ");
    write_bytes(dir_ / "GUX.YY", labels);
  }

  static bool has_control_bytes(const std::string& text) {
    // unsigned char keeps UTF-8 bytes from 0x80 up from turning negative and passing as below
    // 0x20. The C1 range is left out because the glyphs' own UTF-8 bytes, such as 0x86 and 0x90,
    // lie in it.
    for (unsigned char c : text) {
      if ((c < 0x20 && c != '\n' && c != '\r') || c == 0x7F) return true;
    }
    return false;
  }

  const std::string kShown =
      "Esc\xe2\x86\x90[2J bell\xe2\x80\xa2 tab\xe2\x97\x8b del\xe2\x8c\x82 csi\xc2\xa2";
};

TEST_F(GuxCalcControlBytes, ResultLabelsAreWrittenAsTheirGlyphsInEveryFormat) {
  const RunResult text = calc({"--lang", "yy", "ROAD.GUX"});
  ASSERT_EQ(text.status, 0) << text.err;
  EXPECT_FALSE(has_control_bytes(text.out));
  // Result 7 is at index 6 in text, 7 in csv after the header, and 9 in json after three opening
  // lines.
  EXPECT_TRUE(lines_of(text.out)[6].ends_with("  " + kShown)) << lines_of(text.out)[6];

  const RunResult csv = calc({"--format", "csv", "--lang", "yy", "ROAD.GUX"});
  ASSERT_EQ(csv.status, 0) << csv.err;
  EXPECT_FALSE(has_control_bytes(csv.out));
  EXPECT_TRUE(lines_of(csv.out, "\r\n")[7].ends_with(",\"" + kShown + "\",\"R7\""))
      << lines_of(csv.out, "\r\n")[7];

  const RunResult json = calc({"--format", "json", "--lang", "yy", "ROAD.GUX"});
  ASSERT_EQ(json.status, 0) << json.err;
  EXPECT_FALSE(has_control_bytes(json.out));
  EXPECT_TRUE(lines_of(json.out)[9].ends_with("\"label\": \"" + kShown + "\", \"name\": \"R7\"},"))
      << lines_of(json.out)[9];
}

TEST_F(GuxCalcControlBytes, TheNoteNamesAMissingInputByItsGlyphs) {
  DataSet data = data_;
  // A zero in V(4) counts as missing, which brings the label changed in SetUp into the note on
  // standard error.
  data.v(4) = 0;
  write_bytes(dir_ / "PART.GUX", format_data_file(data.title, data.v));
  const RunResult run = calc({"--lang", "yy", "PART.GUX"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, kIncompleteNote + "Missing: V(4) Rough\xe2\x86\x90]0;x\xe2\x80\xa2\n");
  EXPECT_EQ(run.out, "");
}

TEST_F(GuxCalc, NamedResultsCommandWritesWhatTheDefaultWrites) {
  for (const char* format : {"text", "csv", "json"}) {
    const RunResult named = calc({"results", "--lang", "xx", "--format", format, "ROAD.GUX"});
    ASSERT_EQ(named.status, 0) << named.err;
    EXPECT_EQ(named.err, "");
    EXPECT_EQ(named.out, calc({"--format", format, "--lang", "xx", "ROAD.GUX"}).out) << format;
  }
}

}  // namespace
}  // namespace gux::calc_test
