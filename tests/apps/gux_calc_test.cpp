// gux-calc run as a program: a saved data set in, R(1) to R(72) out as text, csv or json;
// the failures of the file and the model on standard error; the command line.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "apps/run_program.h"
#include "codec/data_file.h"
#include "core/data_set.h"
#include "core/language_file.h"
#include "core/string_sink.h"
#include "layouts/chart_files.h"
#include "layouts/matrix_files.h"
#include "layouts/sensitivity_table.h"
#include "model/cost_model.h"
#include "platform/failure.h"
#include "support/data_sets.h"
#include "support/files_on_disk.h"
#include "support/scratch_directory.h"

namespace gux {
namespace {

namespace fs = std::filesystem;
using testing::run_program;
using testing::RunResult;
using testing::write_bytes;

// Tests run this one binary, except the language lookup tests, which run a copy of it from a
// directory of their own.
const std::string kCalc = GUX_BINARY_DIR "/gux-calc";

// Splits at each line_end and drops the terminator. Text after the last terminator is not returned
// and fails the check below: "a\nb\n" gives a and b, while "a\nb" gives a alone plus a failure.
// Empty text gives no lines. Splitting CR LF text at the default "\n" leaves a CR on each line, so
// csv callers pass "\r\n".
std::vector<std::string> lines_of(const std::string& text, const std::string& line_end = "\n") {
  std::vector<std::string> lines;
  size_t start = 0;
  // The search resumes just behind the last terminator, so two terminators in a row yield an empty
  // line rather than being merged.
  for (size_t end; (end = text.find(line_end, start)) != std::string::npos;) {
    lines.push_back(text.substr(start, end - start));
    start = end + line_end.size();
  }
  EXPECT_EQ(start, text.size()) << "text after the last line end";
  return lines;
}

// Comparing patterns instead of values makes the float checks exact: 0 and -0 differ here though
// they compare equal as floats, and a NaN equals a NaN of the same pattern.
std::uint32_t bits(float f) {
  return std::bit_cast<std::uint32_t>(f);
}

// Label lines with known text: input label i reads "*Input i", result label i " Result i"
// with trailing blanks, and result 5 holds a quote, a comma, a backslash and a code page 437
// letter.
std::string language_file() {
  std::string out;
  // Input lines must come before result lines, in index order: a label is found by its position in
  // the file, not by its text.
  for (int i = 1; i <= kInputCount; ++i) out += "*Input " + std::to_string(i) + "\r\n";
  for (int i = 1; i <= kResultCount; ++i) {
    if (i == 5) {
      // The escape \x82 ends at the t because t is no hexadecimal digit. In code page 437 the two
      // high bytes are an e with acute accent and a superscript two, which expected_label spells
      // in UTF-8.
      out += " Crew \"time\", h\\1000 \x82t\xfd   \r\n";
    } else {
      // The leading blank and the four trailing ones are absent from expected_label, so the label
      // checks also prove that the program trims them.
      out += " Result " + std::to_string(i) + "    \r\n";
    }
  }
  return out;
}

std::string expected_label(int i) {
  // The label as text output must show it: blanks trimmed and code page 437 turned into UTF-8. The
  // csv and json tests add their own quoting to result 5.
  return i == 5 ? "Crew \"time\", h\\1000 \xc3\xa9t\xc2\xb2" : "Result " + std::to_string(i);
}

// Base of the fixtures below. Each test gets a fresh scratch directory with ROAD.GUX and GUX.XX in
// it, and the results for ROAD.GUX computed in the test process, to compare with what the child
// process prints.
class GuxCalc : public ::testing::Test {
 protected:
  void SetUp() override {
    data_ = testing::complete_data_set();
    // The quotes and the comma in the title exercise the quoting of the data file and the escaping
    // in json.
    data_.title = "Trunk road \"A\", section 2";
    file_bytes_ = format_data_file(data_.title, data_.v);
    write_bytes(dir_ / "ROAD.GUX", file_bytes_);
    write_bytes(dir_ / "GUX.XX", language_file());
    // The results the program must print: the saved file loaded and computed here.
    DataSet loaded;
    // The expected results start from the parsed file bytes, not from data_, so any rounding in
    // the written numbers affects both sides alike.
    apply_loaded_data(loaded, parse_data_file(file_bytes_));
    // A model failure is kept instead of thrown, so tests that need no results still run.
    // expect_value reports the code when a test does need them.
    try {
      run_cost_model(loaded.v, loaded.r);
      expected_ = loaded.r;
      computed_ = true;
    } catch (const Failure& failure) {
      model_failure_ = failure.code();
    }
  }

  RunResult calc(const std::vector<std::string>& args, const std::string& input = "") {
    // The scratch directory is the child's current directory, which is why tests can name files
    // without a path and why --lang xx finds GUX.XX.
    return run_program(kCalc, args, dir_.path(), input);
  }

  // Checks that `text` is a number that reads back to R(i) bit for bit.
  void expect_value(int i, const std::string& text) {
    // A fatal assertion leaves this helper only, not the calling test, so a failed model is
    // reported once for every value checked.
    ASSERT_TRUE(computed_) << "the complete data set fails in the model with " << model_failure_;
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    // strtof stops at the first character it cannot use, so anything but the terminator here means
    // trailing text, as in "1.5x". Callers pass a regex capture of at least one character.
    EXPECT_EQ(*end, '\0') << "R(" << i << ") printed as '" << text << "'";
    // Passes only if the program prints enough digits to restore the float exactly, which can take
    // nine significant digits. A rounded value such as 0.33 for one third fails.
    EXPECT_EQ(bits(value), bits(expected_(i))) << "R(" << i << ") printed as " << text;
  }

  testing::ScratchDirectory dir_;
  // The complete data set behind ROAD.GUX. Tests copy it and change single inputs, so whatever
  // then fails is due to those inputs.
  DataSet data_;
  // The exact bytes of ROAD.GUX, kept so that they can also be piped in, saved under another name
  // or parsed again.
  std::string file_bytes_;
  // Holds results only while computed_ is true.
  ResultVector expected_;
  bool computed_ = false;
  // The code of the caught Failure, or 0 when the model ran through.
  int model_failure_ = 0;
};

TEST_F(GuxCalc, TextPrintsIndexValueAndLabelForEachOfTheSeventyTwoResults) {
  const RunResult run = calc({"--lang", "xx", "ROAD.GUX"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");

  const std::vector<std::string> lines = lines_of(run.out);
  // This must stop the test on failure, because the loop below indexes the lines without a further
  // check.
  ASSERT_EQ(lines.size(), 72u);
  // The optional leading blank allows for one-digit indexes padded to two places. The value takes
  // no blanks, so the label starts after the run of blanks behind it.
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
  // The language code is in capitals here and in small letters in the other tests. Both must find
  // GUX.XX, on a file system that tells case apart too.
  const RunResult run = calc({"--format", "csv", "--lang", "XX", "ROAD.GUX"});
  ASSERT_EQ(run.status, 0) << run.err;

  const std::vector<std::string> lines = lines_of(run.out, "\r\n");
  // One header row and 72 results. With the header at index 0, result i stands at lines[i].
  ASSERT_EQ(lines.size(), 73u);
  EXPECT_EQ(lines[0], "index,value,label");
  // The value may not hold a comma. The label group runs to the last quote of the row, so commas
  // and doubled quotes inside it stay part of the label.
  const std::regex row_form(R"((\d+),([^,]+),(".*"))");
  for (int i = 1; i <= kResultCount; ++i) {
    std::smatch m;
    ASSERT_TRUE(std::regex_match(lines[i], m, row_form)) << lines[i];
    EXPECT_EQ(m[1], std::to_string(i));
    expect_value(i, m[2]);
    EXPECT_EQ(m[3], i == 5 ? "\"Crew \"\"time\"\", h\\1000 \xc3\xa9t\xc2\xb2\""
                           : "\"" + expected_label(i) + "\"");
  }
}

TEST_F(GuxCalc, JsonHoldsTheEscapedTitleAndOneObjectPerResultWithValidNumbers) {
  // Uses the --option=value form, where the other tests mostly give the value as a separate
  // argument.
  const RunResult run = calc({"--format=json", "--lang=xx", "ROAD.GUX"});
  ASSERT_EQ(run.status, 0) << run.err;

  const std::vector<std::string> lines = lines_of(run.out);
  // The five extra lines are the opening brace, the title, the start of the results array, its end
  // and the closing brace. Results fill indexes 3 to 74.
  ASSERT_EQ(lines.size(), 72u + 5);
  EXPECT_EQ(lines[0], "{");
  EXPECT_EQ(lines[1], R"(  "title": "Trunk road \"A\", section 2",)");
  EXPECT_EQ(lines[2], R"(  "results": [)");
  // The value group is the number grammar of json: 0.5 and -1e-05 match, while .5, 05, +1, nan and
  // inf do not. In a label, a quote or backslash is accepted only when escaped by a backslash.
  const std::regex object_form(
      R"re(    \{"index": (\d+), "value": (-?(?:0|[1-9]\d*)(?:\.\d+)?(?:[eE][+-]?\d+)?), "label": "((?:[^"\\]|\\["\\])*)"\}(,?))re");
  for (int i = 1; i <= kResultCount; ++i) {
    std::smatch m;
    ASSERT_TRUE(std::regex_match(lines[2 + i], m, object_form)) << lines[2 + i];
    EXPECT_EQ(m[1], std::to_string(i));
    expect_value(i, m[2]);
    EXPECT_EQ(m[3], i == 5 ? R"(Crew \"time\", h\\1000 )"
                             "\xc3\xa9t\xc2\xb2"
                           : expected_label(i));
    // A comma after the last object would make the document invalid json.
    EXPECT_EQ(m[4], i < kResultCount ? "," : "");
  }
  EXPECT_EQ(lines[75], "  ]");
  EXPECT_EQ(lines[76], "}");
}

TEST_F(GuxCalc, DashReadsTheDataSetFromStandardInput) {
  for (const char* format : {"text", "csv", "json"}) {
    const RunResult from_file = calc({"--format", format, "ROAD.GUX"});
    // The bytes piped in are those of ROAD.GUX, so the outputs must be identical, the json title
    // included.
    const RunResult from_input = calc({"--format", format, "-"}, file_bytes_);
    ASSERT_EQ(from_input.status, 0) << from_input.err;
    EXPECT_EQ(from_input.out, from_file.out) << format;
    // Without this, two empty outputs would pass the comparison above.
    EXPECT_FALSE(from_input.out.empty());
  }
}

TEST_F(GuxCalc, NameWithoutADotGetsTheDefaultExtension) {
  const RunResult typed = calc({"ROAD"});
  ASSERT_EQ(typed.status, 0) << typed.err;
  // Equal output shows that ROAD was opened as ROAD.GUX, since no file named plain ROAD exists in
  // the directory.
  EXPECT_EQ(typed.out, calc({"ROAD.GUX"}).out);
}

TEST_F(GuxCalc, CompleteDataSetWhoseModelDividesByZeroReportsCodeElevenWithoutResults) {
  // A heavy vehicle (class 5) without tires: the wheel load divides by the tire count V(40).
  DataSet data = data_;
  data.v(40) = 0;
  write_bytes(dir_ / "BARE.GUX", format_data_file(data.title, data.v));
  DataSet loaded;
  // Loads the same bytes as the program and asserts that neither refusal applies. The error
  // expected below must then come from the model run and not from the check for missing inputs.
  apply_loaded_data(loaded, parse_data_file(format_data_file(data.title, data.v)));
  ASSERT_TRUE(inputs_complete(loaded));
  ASSERT_FALSE(fixed_speed_missing(loaded.v));

  for (const char* format : {"text", "csv", "json"}) {
    const RunResult run = calc({"--format", format, "BARE.GUX"});
    EXPECT_EQ(run.status, 1) << format;
    EXPECT_EQ(run.err, "Error --> Division by zero (error 11)\n");
    // Nothing may reach standard output before the model has finished, not even the csv header or
    // the opening brace of json.
    EXPECT_EQ(run.out, "");
  }
}

// The tests compare standard error byte for byte. One "Missing:" line per empty input follows this
// note.
const std::string kIncompleteNote =
    "Note: The vehicle operating costs cannot be computed until all input pages are filled.\n";
// Expected when V(102) is 1 and V(103) is 0. It stands alone if all inputs are filled, and after
// the missing lines otherwise.
const std::string kSpeedNote =
    "Note: If you want to set the vehicle speed (Page 9, Item 4), make sure that the vehicle "
    "speed (Page 9, Item 5) you adopt is greater that zero.\n";

// A data set that Compute refuses: the inputs set here, the words expected on standard error.
// The names are the labels of the shipped GUX.EN from character 4, as lists print them.
struct RefusedCase {
  // Becomes part of the test name, so it must be unique in its suite and use letters, digits and
  // underscores only.
  const char* name;
  // Pairs of index i and new value for V(i), laid over the complete data set.
  std::vector<std::pair<int, float>> inputs;
  std::string message;
};

// GoogleTest finds this through the namespace of RefusedCase. Without it, failure messages would
// show the parameter as raw bytes.
void PrintTo(const RefusedCase& c, std::ostream* os) {
  *os << c.name;
}

// WithParamInterface adds GetParam to a fixture that already derives from Test; TestWithParam
// would bring in a second Test base.
class GuxCalcRefused : public GuxCalc, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(GuxCalcRefused, PrintsTheNoteNamingWhatIsMissingAndExitsWithOne) {
  const RefusedCase& c = GetParam();
  // Starting from the complete data set means that the message can name no inputs except those the
  // case clears.
  DataSet data = data_;
  for (const auto& [i, value] : c.inputs) data.v(i) = value;
  write_bytes(dir_ / "PART.GUX", format_data_file(data.title, data.v));

  for (const char* format : {"text", "csv", "json"}) {
    // No --lang is given and the scratch directory holds only GUX.XX, so the labels come from the
    // GUX.EN beside the program.
    const RunResult run = calc({"--format", format, "PART.GUX"});
    EXPECT_EQ(run.status, 1) << format;
    EXPECT_EQ(run.err, c.message) << format;
    EXPECT_EQ(run.out, "") << format;
  }
}

// Each case clears one input, several, the speed, or both kinds. SeveralMissingInIndexOrder clears
// 63, 13 and 4 in that order but expects 4, 13, 63, so the order of the lines comes from the index
// and not from the case.
INSTANTIATE_TEST_SUITE_P(
    Notes, GuxCalcRefused,
    ::testing::Values(
        RefusedCase{
            "NoRoughness", {{4, 0}}, kIncompleteNote + "Missing: V(4) Roughness (IRI, m/km)\n"},
        RefusedCase{"NoVehicleClass",
                    {{13, 0}},
                    kIncompleteNote + "Missing: V(13) Vehicle class selected (1 to 10)\n"},
        RefusedCase{"NoAnnualDistance",
                    {{52, 0}},
                    kIncompleteNote + "Missing: V(52) Annual distance (km)\n"},
        RefusedCase{"NoAnnualHours",
                    {{53, 0}},
                    kIncompleteNote + "Missing: V(53) Annual hours driven (h)\n"},
        RefusedCase{
            "NoServiceLife", {{55, 0}}, kIncompleteNote + "Missing: V(55) Service life (years)\n"},
        RefusedCase{
            "NoVehiclePrice", {{63, 0}}, kIncompleteNote + "Missing: V(63) New vehicle price\n"},
        RefusedCase{"SeveralMissingInIndexOrder",
                    {{63, 0}, {13, 0}, {4, 0}},
                    kIncompleteNote + "Missing: V(4) Roughness (IRI, m/km)\n"
                                      "Missing: V(13) Vehicle class selected (1 to 10)\n"
                                      "Missing: V(63) New vehicle price\n"},
        RefusedCase{"FixedSpeedWithoutASpeed", {{102, 1}, {103, 0}}, kSpeedNote},
        RefusedCase{"IncompleteAndWithoutASpeedGiveBothNotes",
                    {{55, 0}, {102, 1}, {103, 0}},
                    kIncompleteNote + "Missing: V(55) Service life (years)\n" + kSpeedNote}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GuxCalc, AFixedSpeedThatIsGivenIsComputed) {
  DataSet data = data_;
  data.v(102) = 1;
  // Counterpart to the FixedSpeedWithoutASpeed case: the same switch in V(102), but with a speed
  // above zero, must compute and print no refusal.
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
    // The base step must come first: it writes ROAD.GUX and computes the expected results. This
    // fixture adds a second language file, GUX.YY, and leaves GUX.XX unchanged.
    GuxCalc::SetUp();
    std::string labels = language_file();
    // The search text is 10 bytes long with its CR LF, which keeps it from matching "*Input 40".
    // The note prints input labels from character 4, so the first three characters, two blanks and
    // the 2, are dropped.
    labels.replace(labels.find("*Input 4\r\n"), 10, "  2 Rough\x1b]0;x\x07\r\n");
    // The blank after the 7 keeps the search from matching "Result 70", and the 10 replaced bytes
    // end with that blank.
    labels.replace(labels.find(" Result 7 "), 10, " Esc\x1b[2J bell\x07 tab\x09 del\x7f csi\x9b ");
    write_bytes(dir_ / "GUX.YY", labels);
  }

  static bool has_control_bytes(const std::string& text) {
    // Reading as unsigned char matters: as signed values, the bytes of UTF-8 letters would be
    // negative and count as below 0x20.
    for (unsigned char c : text) {
      // CR and LF pass because they end lines. Bytes from 0x80 to 0x9F are not flagged, since
      // UTF-8 uses them inside ordinary characters; the comparison with kShown covers the CSI byte
      // instead.
      if ((c < 0x20 && c != '\n' && c != '\r') || c == 0x7F) return true;
    }
    return false;
  }

  // The glyphs in order: ESC becomes a left arrow, BEL a bullet, tab a circle, DEL a house, and
  // byte 0x9B a cent sign.
  const std::string kShown =
      "Esc\xe2\x86\x90[2J bell\xe2\x80\xa2 tab\xe2\x97\x8b del\xe2\x8c\x82 csi\xc2\xa2";
};

TEST_F(GuxCalcControlBytes, ResultLabelsAreWrittenAsTheirGlyphsInEveryFormat) {
  const RunResult text = calc({"--lang", "yy", "ROAD.GUX"});
  ASSERT_EQ(text.status, 0) << text.err;
  EXPECT_FALSE(has_control_bytes(text.out));
  // Result 7 is at index 6 in text, at 7 in csv behind the header, and at 9 in json behind three
  // opening lines.
  EXPECT_TRUE(lines_of(text.out)[6].ends_with("  " + kShown)) << lines_of(text.out)[6];

  const RunResult csv = calc({"--format", "csv", "--lang", "yy", "ROAD.GUX"});
  ASSERT_EQ(csv.status, 0) << csv.err;
  EXPECT_FALSE(has_control_bytes(csv.out));
  EXPECT_TRUE(lines_of(csv.out, "\r\n")[7].ends_with(",\"" + kShown + "\""))
      << lines_of(csv.out, "\r\n")[7];

  const RunResult json = calc({"--format", "json", "--lang", "yy", "ROAD.GUX"});
  ASSERT_EQ(json.status, 0) << json.err;
  EXPECT_FALSE(has_control_bytes(json.out));
  EXPECT_TRUE(lines_of(json.out)[9].ends_with("\"label\": \"" + kShown + "\"},"))
      << lines_of(json.out)[9];
}

TEST_F(GuxCalcControlBytes, TheNoteNamesAMissingInputByItsGlyphs) {
  DataSet data = data_;
  data.v(4) = 0;
  write_bytes(dir_ / "PART.GUX", format_data_file(data.title, data.v));
  const RunResult run = calc({"--lang", "yy", "PART.GUX"});
  EXPECT_EQ(run.status, 1);
  // The same mapping must hold on standard error, as this label comes from the same kind of file.
  // The blank that precedes Rough at character 4 is trimmed.
  EXPECT_EQ(run.err, kIncompleteNote + "Missing: V(4) Rough\xe2\x86\x90]0;x\xe2\x80\xa2\n");
  EXPECT_EQ(run.out, "");
}

struct FileFailureCase {
  const char* name;
  std::vector<std::string> args;
  // Sent to the program's standard input; it matters only for the case whose argument is a dash.
  std::string input;
  std::string message;
};

void PrintTo(const FileFailureCase& c, std::ostream* os) {
  *os << c.name;
}

class GuxCalcFileFailure : public GuxCalc, public ::testing::WithParamInterface<FileFailureCase> {};

TEST_P(GuxCalcFileFailure, PrintsTheErrorLineAndExitsWithOne) {
  const FileFailureCase& c = GetParam();
  // A title and two values, far fewer than a data set needs, so reading runs out of input.
  write_bytes(dir_ / "SHORT.GUX", "\"Short\"\r\n1\r\n2\r\n");
  // This file is short as well, but the word stands where the second number is due, so the
  // mismatch must be reported before the end of the file is reached.
  write_bytes(dir_ / "WORD.GUX", "\"Word\"\r\n1\r\nabc\r\n");

  const RunResult run = calc(c.args, c.input);

  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, c.message);
  EXPECT_EQ(run.out, "");
}

// ROAD.GUX exists in every case, so MissingLanguageAskedFor can fail only for the language file. A
// language asked for by name must exist, while a run without --lang goes on without labels.
// ShortStandardInput also shows plain LF line ends being read.
INSTANTIATE_TEST_SUITE_P(
    Failures, GuxCalcFileFailure,
    ::testing::Values(
        FileFailureCase{"MissingFile", {"NONE.GUX"}, "", "Error --> File not found (error 53)\n"},
        FileFailureCase{"MissingFileWithoutExtension",
                        {"--format", "json", "NONE"},
                        "",
                        "Error --> File not found (error 53)\n"},
        FileFailureCase{
            "ShortFile", {"SHORT.GUX"}, "", "Error --> Input past end of file (error 62)\n"},
        FileFailureCase{"TextForANumber", {"WORD.GUX"}, "", "Error --> Type mismatch (error 13)\n"},
        FileFailureCase{"ShortStandardInput",
                        {"-"},
                        "\"T\"\n1\n",
                        "Error --> Input past end of file (error 62)\n"},
        FileFailureCase{"MissingLanguageAskedFor",
                        {"--lang", "ZZ", "ROAD.GUX"},
                        "",
                        "Error --> File not found (error 53)\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// On Linux, writes to /dev/full fail with "no space left". With buffered output that may show only
// at the flush, so the program must check it before it exits, for --help and --version too.
TEST_F(GuxCalc, FullOutputDeviceIsDiskFull) {
  for (const char* arg : {"ROAD.GUX", "--help", "--version"}) {
    const RunResult run = run_program(kCalc, {arg}, dir_.path(), "", "/dev/full");
    EXPECT_EQ(run.status, 1) << arg;
    EXPECT_EQ(run.err, "Error --> Disk full (error 61)\n") << arg;
  }
}

TEST_F(GuxCalc, OutputPastTheFileSizeLimitIsDiskFull) {
  const fs::path out = dir_ / "out.txt";
  // Created empty before the limit is lowered, so that the file is there to receive the program's
  // output.
  write_bytes(out, "");
  // The program inherits the limit; the test writes no file meanwhile.
  rlimit old_limit{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old_limit), 0);
  rlimit small = old_limit;
  // Only the soft limit is lowered. An unprivileged process may raise it again up to the hard
  // limit, but could not raise a lowered hard limit.
  small.rlim_cur = 100;  // the text output is longer
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const RunResult run = run_program(kCalc, {"ROAD.GUX"}, dir_, "", out.c_str());
  // Restored before the checks, since the limit applies to the whole test process and would cut
  // off files written by later tests.
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &old_limit), 0);
  // Writing past the limit raises SIGXFSZ, which ends a process by default. Status 1 shows that
  // the program outlives the signal and reports the failed write.
  EXPECT_EQ(run.status, 1) << "-1: ended by a signal";
  EXPECT_EQ(run.err, "Error --> Disk full (error 61)\n");
  // The part that fits is written, so the file holds exactly the 100 bytes allowed.
  EXPECT_EQ(fs::file_size(out), 100u);
}

// A command line that must be refused. Two fixtures share this type and differ in the usage text
// they expect.
struct UsageCase {
  const char* name;
  std::vector<std::string> args;
};

void PrintTo(const UsageCase& c, std::ostream* os) {
  *os << c.name;
}

class GuxCalcUsage : public GuxCalc, public ::testing::WithParamInterface<UsageCase> {};

TEST_P(GuxCalcUsage, WrongCommandLinePrintsTheUsageOnStandardErrorAndExitsWithTwo) {
  const RunResult run = calc(GetParam().args);
  // Status 2 marks a wrong command line, where failures of the file, the inputs or the model end
  // with 1.
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  // With a start position of 0, rfind can match only at the very beginning, so this is a prefix
  // test.
  EXPECT_EQ(run.err.rfind("gux-calc: ", 0), 0u) << run.err;
  EXPECT_NE(run.err.find("Usage: gux-calc [--format text|csv|json]"), std::string::npos);
}

// ROAD.GUX exists, so the cases that name it can fail only for the option or the number of files.
// EmptyFileName passes an argument of no characters, which must be refused as a wrong command line
// and not tried as a file.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, GuxCalcUsage,
    ::testing::Values(UsageCase{"NoFile", {}}, UsageCase{"FormatWithoutValue", {"--format"}},
                      UsageCase{"UnknownFormat", {"--format", "xml", "ROAD.GUX"}},
                      UsageCase{"UnknownOption", {"--fast", "ROAD.GUX"}},
                      UsageCase{"TwoFiles", {"ROAD.GUX", "ROAD.GUX"}},
                      UsageCase{"LangWithoutValue", {"ROAD.GUX", "--lang"}},
                      UsageCase{"EmptyFileName", {""}}),
    [](const auto& info) { return std::string(info.param.name); });

// The same command line errors when the command is named: the usage of that command.
class GuxCalcCommandUsage : public GuxCalc, public ::testing::WithParamInterface<UsageCase> {};

TEST_P(GuxCalcCommandUsage, WrongCommandLinePrintsTheCommandsUsageAndExitsWithTwo) {
  const RunResult run = calc(GetParam().args);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err.rfind("gux-calc: ", 0), 0u) << run.err;
  // The newline in front requires the usage to start a line of its own behind the error message.
  EXPECT_NE(run.err.find("\nUsage: gux-calc results [OPTIONS] [FILE]\n"), std::string::npos)
      << run.err;
}

// In the last two cases the command word follows an option or a file, and the usage printed must
// still be that of results.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, GuxCalcCommandUsage,
    ::testing::Values(UsageCase{"UnknownFormat", {"results", "--format", "xml", "ROAD.GUX"}},
                      UsageCase{"UnknownOption", {"results", "--fast", "ROAD.GUX"}},
                      UsageCase{"TwoFiles", {"results", "ROAD.GUX", "ROAD.GUX"}},
                      UsageCase{"OptionBeforeTheCommand",
                                {"--format", "csv", "results", "ROAD.GUX"}},
                      UsageCase{"FileBeforeTheCommand", {"ROAD.GUX", "results"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GuxCalc, NamedResultsCommandWritesWhatTheDefaultWrites) {
  for (const char* format : {"text", "csv", "json"}) {
    // The options stand in a different order than in the run without a command name, so their
    // order must not affect the output either.
    const RunResult named = calc({"results", "--lang", "xx", "--format", format, "ROAD.GUX"});
    ASSERT_EQ(named.status, 0) << named.err;
    EXPECT_EQ(named.err, "");
    EXPECT_EQ(named.out, calc({"--format", format, "--lang", "xx", "ROAD.GUX"}).out) << format;
  }
}

TEST_F(GuxCalc, HelpListsTheCommandsAndEachCommandHasItsOwn) {
  const RunResult all = calc({"--help"});
  EXPECT_EQ(all.status, 0);
  EXPECT_NE(all.out.find("\nCommands:\n  results "), std::string::npos) << all.out;

  const RunResult one = calc({"results", "--help"});
  EXPECT_EQ(one.status, 0);
  // Here the help must start with the usage of the command itself, while the general help starts
  // with the usage of the whole program.
  EXPECT_EQ(one.out.rfind("Usage: gux-calc results [OPTIONS] [FILE]\n", 0), 0u) << one.out;
  EXPECT_NE(one.out.find("--format text|csv|json"), std::string::npos) << one.out;
  EXPECT_EQ(one.err, "");
}

TEST_F(GuxCalc, HelpPrintsTheUsageOnStandardOutput) {
  const RunResult run = calc({"--help"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out.rfind("Usage: gux-calc [--format text|csv|json] [--lang CODE] FILE\n", 0), 0u);
  EXPECT_EQ(run.err, "");
}

TEST_F(GuxCalc, VersionPrintsTheProgramVersionWhereverItStands) {
  // The second command line also names a valid data set: --version must win, with the version line
  // as the only output.
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"--version"}, {"ROAD.GUX", "--version"}, {"results", "--version"}}) {
    const RunResult run = calc(args);
    EXPECT_EQ(run.status, 0) << args.back();
    EXPECT_EQ(run.out, "gux-calc 4.0\n");
    EXPECT_EQ(run.err, "");
  }
}

TEST_F(GuxCalc, OptionsEndAtADoubleDashSoAFileMayBeginWithOne) {
  // The name starts with two dashes, so without the -- before it the program would take it for an
  // unknown option.
  write_bytes(dir_ / "--odd.GUX", file_bytes_);
  const RunResult run = calc({"--", "--odd.GUX"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, calc({"ROAD.GUX"}).out);
}

// The language file is looked up as the interactive program looks it up: the current
// directory, then beside the executable. A copy of the program in its own directory shows
// both places and the run without any language file.
class GuxCalcLanguageLookup : public GuxCalc {
 protected:
  void SetUp() override {
    // The base step must run first, because ROAD.GUX is copied from the scratch directory below.
    GuxCalc::SetUp();
    fs::create_directory(dir_ / "bin");
    fs::create_directory(dir_ / "work");
    // Copying keeps the permissions on POSIX systems, so the copy can be run.
    fs::copy_file(kCalc, dir_ / "bin" / "gux-calc");
    fs::copy_file(dir_ / "ROAD.GUX", dir_ / "work" / "ROAD.GUX");
    copy_ = (dir_ / "bin" / "gux-calc").string();
  }

  RunResult copy_calc(const std::vector<std::string>& args) {
    // Runs the copy with work as its current directory. GUX.XX stays one level up, where neither
    // lookup place reaches it, so a test has labels only if it puts a GUX.EN into bin or work.
    return run_program(copy_, args, dir_ / "work");
  }

  std::string copy_;
};

TEST_F(GuxCalcLanguageLookup, WithoutALanguageFileTextPrintsIndexAndValueOnly) {
  const RunResult run = copy_calc({"ROAD.GUX"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> lines = lines_of(run.out);
  ASSERT_EQ(lines.size(), 72u);
  // A full match ends right behind the value, so blanks left over from a missing label would fail.
  const std::regex line_form(R"( ?(\d+)  (\S+))");
  for (int i = 1; i <= kResultCount; ++i) {
    std::smatch m;
    ASSERT_TRUE(std::regex_match(lines[i - 1], m, line_form)) << lines[i - 1];
    EXPECT_EQ(m[1], std::to_string(i));
    expect_value(i, m[2]);
  }
}

TEST_F(GuxCalcLanguageLookup, WithoutALanguageFileCsvAndJsonLeaveTheLabelOut) {
  const RunResult csv = copy_calc({"--format", "csv", "ROAD.GUX"});
  ASSERT_EQ(csv.status, 0) << csv.err;
  const std::vector<std::string> rows = lines_of(csv.out, "\r\n");
  ASSERT_EQ(rows.size(), 73u);
  // Without labels csv keeps its third column as an empty quoted string, whereas json writes null,
  // not an empty string.
  EXPECT_TRUE(rows[1].ends_with(",\"\"")) << rows[1];

  const RunResult json = copy_calc({"--format", "json", "ROAD.GUX"});
  ASSERT_EQ(json.status, 0) << json.err;
  const std::vector<std::string> lines = lines_of(json.out);
  ASSERT_EQ(lines.size(), 77u);
  EXPECT_TRUE(lines[3].ends_with(", \"label\": null},")) << lines[3];
}

TEST_F(GuxCalcLanguageLookup, WithoutALanguageFileTheNoteNamesMissingInputsByIndex) {
  DataSet data = data_;
  data.v(13) = 0;
  data.v(53) = 0;
  write_bytes(dir_ / "work" / "PART.GUX", format_data_file(data.title, data.v));
  const RunResult run = copy_calc({"PART.GUX"});
  EXPECT_EQ(run.status, 1);
  // With no label to print, the line ends at the closing parenthesis, without a trailing blank.
  EXPECT_EQ(run.err, kIncompleteNote + "Missing: V(13)\nMissing: V(53)\n");
  EXPECT_EQ(run.out, "");
}

TEST_F(GuxCalcLanguageLookup, FindsGuxEnBesideTheExecutable) {
  // The known labels are stored under the name GUX.EN, the one looked for when no --lang is given.
  fs::copy_file(dir_ / "GUX.XX", dir_ / "bin" / "GUX.EN");
  const RunResult run = copy_calc({"ROAD.GUX"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> lines = lines_of(run.out);
  ASSERT_EQ(lines.size(), 72u);
  EXPECT_TRUE(lines[0].ends_with("  Result 1")) << lines[0];
  EXPECT_TRUE(lines[71].ends_with("  Result 72")) << lines[71];
}

TEST_F(GuxCalcLanguageLookup, PrefersTheLanguageFileOfTheCurrentDirectory) {
  fs::copy_file(dir_ / "GUX.XX", dir_ / "bin" / "GUX.EN");
  std::string other = language_file();
  // The blank behind the 1 rules out "Result 10". The new text has the same 10 bytes, and the
  // changed label tells the copy in work from the one in bin.
  other.replace(other.find(" Result 1 "), 10, " Here 1   ");
  write_bytes(dir_ / "work" / "GUX.EN", other);

  const RunResult run = copy_calc({"ROAD.GUX"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> lines = lines_of(run.out);
  ASSERT_EQ(lines.size(), 72u);
  EXPECT_TRUE(lines[0].ends_with("  Here 1")) << lines[0];
}

// --- The sensitivity command ---------------------------------------------------------

class GuxCalcSensitivity : public GuxCalc {
 protected:
  // The roughness (list number 1, V(4)) from 2 to 10 in steps of 2 against 4.
  const std::vector<std::string> kTable = {
      "sensitivity", "ROAD.GUX", "--lang", "xx",         "--variable", "1",         "--min",
      "2",           "--max",    "10",     "--interval", "2",          "--compare", "4"};

  // kTable with options and their values: an option it holds takes the new value, any
  // other is added.
  std::vector<std::string> with(const std::vector<std::string>& extra) const {
    std::vector<std::string> args = kTable;
    // Reads extra as pairs; a last name without a value is ignored. For example, {"--min", "1"}
    // turns the 2 behind --min into a 1, while {"--layout", "dump"} is appended.
    for (size_t k = 0; k + 1 < extra.size(); k += 2) {
      auto at = std::find(args.begin(), args.end(), extra[k]);
      if (at != args.end()) {
        *(at + 1) = extra[k + 1];
      } else {
        args.push_back(extra[k]);
        args.push_back(extra[k + 1]);
      }
    }
    return args;
  }

  // The table as the interactive program writes it to a file, from the loaded data set.
  SensitivityTable loaded_table(DataSet& loaded, float low = 0, float high = 0) const {
    // Fills the caller's data set as well, because the caller needs it afterwards to write or
    // compute the rows.
    apply_loaded_data(loaded, parse_data_file(file_bytes_));
    SensitivityTable table;
    table.input = 4;
    // Minimum, maximum, interval and comparison value, the same numbers as in kTable. Change both
    // together, or the program and the expectation compute different tables.
    table.range = {2, 10, 2, 4};
    table.dump_low = low;
    table.dump_high = high;
    // Needs the loaded inputs, so it must follow the loading above. It gives the total at V(4) = 4
    // that the rows are compared with.
    table.comparison_total = comparison_run(loaded, 4, 4);
    return table;
  }
  std::string file_document(Layout layout, float low = 0, float high = 0) const {
    DataSet loaded;
    const SensitivityTable table = loaded_table(loaded, low, high);
    StringSink sink;
    TextChannel channel(sink, 132);
    Document doc{channel, layout, 0, {}};
    // Reads the same GUX.XX that --lang xx selects, so the labels agree on both sides.
    write_sensitivity_table(doc, loaded, read_language_file(dir_ / "GUX.XX"), table);
    return sink.bytes();
  }
};

TEST_F(GuxCalcSensitivity, LayoutsWriteTheBytesOfTheFileDestinations) {
  struct Case {
    std::vector<std::string> extra;
    Layout layout;
  };
  // The first case has no --layout and must equal the text layout. The dump case passes 13:15,
  // which has to match the limits given to file_document below.
  const Case cases[] = {{{}, Layout::kText},
                        {{"--layout", "text"}, Layout::kText},
                        {{"--layout", "delimited"}, Layout::kDelimited},
                        {{"--layout", "dump", "--results", "13:15"}, Layout::kDump}};
  for (const Case& c : cases) {
    const RunResult run = calc(with(c.extra));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, c.layout == Layout::kDump ? file_document(c.layout, 13, 15)
                                                 : file_document(c.layout));
  }
  const RunResult delimited = calc(with({"--layout", "delimited"}));
  // The label printed for V(4) is "*Input 4" from character 4, hence "put 4".
  EXPECT_NE(delimited.out.find("\r\n\"Variable     :  put 4\r\n"), std::string::npos);
}

TEST_F(GuxCalcSensitivity, CsvAndJsonGiveTheRowsAsNumbers) {
  DataSet loaded;
  const SensitivityTable table = loaded_table(loaded);
  const std::vector<SensitivityRow> rows = sensitivity_rows(loaded, table);
  // From 2 to 10 in steps of 2 gives the rows 2, 4, 6, 8 and 10, with the maximum included.
  ASSERT_EQ(rows.size(), 5u);

  const RunResult csv = calc(with({"--format", "csv"}));
  ASSERT_EQ(csv.status, 0) << csv.err;
  const std::vector<std::string> lines = lines_of(csv.out, "\r\n");
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0], "x,fuel,lubr,tire,crew,pass,carg,ml,mp,depr,inte,over,total,speed,change");
  for (size_t n = 0; n < rows.size(); ++n) {
    std::vector<float> values;
    std::stringstream line(lines[n + 1]);
    for (std::string item; std::getline(line, item, ',');) values.push_back(std::stof(item));
    // One x, eleven shares from fuel to over, then total, speed and change make 15 columns, which
    // the indexes below rely on.
    ASSERT_EQ(values.size(), 15u) << lines[n + 1];
    EXPECT_EQ(bits(values[0]), bits(rows[n].x));
    for (size_t k = 0; k < 11; ++k) EXPECT_EQ(bits(values[1 + k]), bits(rows[n].shares[k]));
    EXPECT_EQ(bits(values[12]), bits(rows[n].total));
    EXPECT_EQ(bits(values[13]), bits(rows[n].speed));
    EXPECT_EQ(bits(values[14]), bits(rows[n].change));
  }
  // The second row has x = 4, so its total is the comparison total itself and its change must
  // print as a plain 0.
  EXPECT_TRUE(lines[2].ends_with(",0")) << "x = 4 is the comparison value: " << lines[2];

  const RunResult json = calc(with({"--format", "json", "--variable", "4.5"}));
  ASSERT_EQ(json.status, 0) << json.err;
  // 4.5 chooses list number 4, V(7), halves to even.
  EXPECT_NE(json.out.find("\"variable\": {\"number\": 4, \"input\": 7, \"label\": \"put 7\"}"),
            std::string::npos)
      << json.out;
  EXPECT_NE(json.out.find("\"rows\": [\n    {\"x\": 2, \"shares\": {\"fuel\": "),
            std::string::npos);
}

TEST_F(GuxCalcSensitivity, RangesAndNumbersTheInteractivePromptsRefuseAreUsageErrors) {
  struct Case {
    std::vector<std::string> extra;
    const char* reason;
  };
  // 0.9 and 65.2 would round to valid numbers, so the range is checked before rounding. Near 1e8
  // neighbouring floats lie 8 apart, so adding 1 changes nothing. From 1 to 10001 in steps of 1
  // gives 10001 rows, one above the limit.
  const Case cases[] = {
      {{"--variable", "66"}, "--variable: the variable number must lie from 1 to 65"},
      {{"--variable", "0.9"}, "--variable: the variable number must lie from 1 to 65"},
      {{"--variable", "65.2"}, "--variable: the variable number must lie from 1 to 65"},
      {{"--interval", "0"}, "--interval: The interval must not be 0."},
      {{"--min", "1e8", "--max", "2e8", "--interval", "1"},
       "--interval: The interval is too small to change the minimum value."},
      {{"--min", "1", "--max", "10001", "--interval", "1"},
       "--interval: The range gives more than 10000 rows."},
      {{"--min", "abc"}, "--min: 'abc' is not one number"},
      {{"--compare", "4x"}, "--compare: '4x' is not one number"},
      {{"--layout", "dump"}, "--results: the dump layout needs --results LO:HI"},
      {{"--results", "1:2"}, "--results: only --layout dump lists results"},
      {{"--layout", "dump", "--results", "12"}, "--results: give LO:HI"},
      {{"--format", "csv", "--layout", "text"}, "excludes"},
  };
  for (const Case& c : cases) {
    const RunResult run = calc(with(c.extra));
    EXPECT_EQ(run.status, 2) << c.reason;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.rfind("gux-calc: ", 0), 0u) << run.err;
    EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("Usage: gux-calc sensitivity [OPTIONS] FILE"), std::string::npos);
  }
}

TEST_F(GuxCalcSensitivity, ARangeWithoutRowsIsATableOfHeadingsWhateverTheInterval) {
  // The minimum lies above the maximum, so no row is stepped through and the interval 0, refused
  // for a range with rows, is accepted.
  const RunResult headings = calc(with({"--min", "10", "--max", "2", "--interval", "0"}));
  EXPECT_EQ(headings.status, 0) << headings.err;
  const RunResult stepped = calc(with({"--min", "10", "--max", "2", "--interval", "2"}));
  EXPECT_EQ(stepped.status, 0) << stepped.err;
  // No rows either way: the same lines, but for the interval the heading names.
  EXPECT_EQ(lines_of(headings.out).size(), lines_of(stepped.out).size());
  EXPECT_NE(headings.out.find("Interval     :  0\r\n"), std::string::npos) << headings.out;
}

TEST_F(GuxCalcSensitivity, AnIncompleteDataSetIsRefusedAsComputeRefusesIt) {
  DataSet data = data_;
  data.v(55) = 0;
  write_bytes(dir_ / "PART.GUX", format_data_file(data.title, data.v));
  std::vector<std::string> args = kTable;
  // Position 1 holds the file name in kTable, right behind the command.
  args[1] = "PART.GUX";
  const RunResult run = calc(args);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, kIncompleteNote + "Missing: V(55) put 55\n");  // from character 4
  EXPECT_EQ(run.out, "");
}

// --- The matrix and chart commands ------------------------------------------------------

class GuxCalcMatrix : public GuxCalc {
 protected:
  // The roughness (list number 1, V(4)) over columns 2 to 16 and the uphill grade (list
  // number 2, V(5)) over rows 0 to 7.
  const std::vector<std::string> kMatrix = {"matrix",    "ROAD.GUX", "--lang", "xx",
                                            "--columns", "1:2:16",   "--rows", "2:0:7"};
  // The roughness over the steps 2 to 12.
  const std::vector<std::string> kChart = {"chart", "ROAD.GUX",   "--lang",
                                           "xx",    "--variable", "1:2:12"};

  // Takes args by value, so the shared command lines stay unchanged. Unlike with, it only appends
  // and replaces nothing, so extra should not repeat an option that args already holds.
  static std::vector<std::string> plus(std::vector<std::string> args,
                                       const std::vector<std::string>& extra) {
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
  }

  // The matrix and chart the screens would hold for the saved data set.
  SensitivityMatrix loaded_matrix(DataSet& loaded) const {
    apply_loaded_data(loaded, parse_data_file(file_bytes_));
    // Columns come first, then rows, each as input index, minimum and maximum. The indexes 4 and 5
    // are those of V, whereas kMatrix names the same inputs by their list numbers 1 and 2.
    SensitivityMatrix m = matrix_grid({4, 2, 16}, {5, 0, 7});
    compute_matrix(m, loaded);
    return m;
  }
  SensitivityChart loaded_chart(DataSet& loaded) const {
    apply_loaded_data(loaded, parse_data_file(file_bytes_));
    // The range 2 to 12 falls into 11 steps, so each step is a whole number.
    SensitivityChart chart = chart_steps({4, 2, 12});
    compute_chart(chart, loaded);
    return chart;
  }

  template <typename Write>
  static std::string written(Write write) {
    // The sink must be declared before the channel that writes to it, so that it is destroyed
    // after it.
    StringSink sink;
    TextChannel channel(sink, 132);
    write(channel);
    return sink.bytes();
  }

  LabelTables labels() const { return read_language_file(dir_ / "GUX.XX"); }
};

TEST_F(GuxCalcMatrix, LayoutsWriteTheBytesTheMatrixScreenSaves) {
  DataSet loaded;
  const SensitivityMatrix m = loaded_matrix(loaded);
  const LabelTables l = labels();
  MatrixView entry;  // matrix 12, switch off, as on entry
  // Matches --result 5 --compare 2,3: matrix 5, comparison on, row 2, column 3.
  MatrixView compared{5, true, 2, 3};
  auto page = [&](const MatrixView& view) { return MatrixPage{loaded.title, l, m, view}; };
  struct Case {
    std::vector<std::string> extra;
    std::string bytes;
  };
  // Each case pairs added options with the bytes of the matching file writer. The empty case
  // equals the delimited layout, and leaving out --multiplier on the plain layout corresponds to
  // the writer's argument 0.
  const Case cases[] = {
      {{}, written([&](TextChannel& out) { write_delimited_matrix_file(out, page(entry)); })},
      {{"--result", "5", "--compare", "2,3", "--layout", "delimited"},
       written([&](TextChannel& out) { write_delimited_matrix_file(out, page(compared)); })},
      {{"--layout", "graph", "--multiplier", "10"},
       written([&](TextChannel& out) { write_graph_matrix_file(out, page(entry), 10); })},
      {{"--layout", "plain"},
       written([&](TextChannel& out) { write_plain_matrix_file(out, page(entry), 0); })},
      {{"--layout", "print", "--result", "5", "--compare", "2,3"},
       written([&](TextChannel& out) { write_matrix_printout(out, page(compared)); })},
  };
  for (const Case& c : cases) {
    const RunResult run = calc(plus(kMatrix, c.extra));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, c.bytes) << c.extra.size();
  }
  const RunResult plain = calc(plus(kMatrix, {"--layout", "plain"}));
  // The grid has 8 rows, so the plain file has one line more than that.
  EXPECT_EQ(lines_of(plain.out, "\r\n").size(), 9u);
  const RunResult delimited = calc(kMatrix);
  // Matrix 12 shows result 13. The label keeps its trailing blanks here, as the delimited file
  // takes it unchanged, unlike the text, csv and json output of the results command.
  EXPECT_NE(delimited.out.find("\r\n\"Matrix 12 : Result 13    \"\r\n"), std::string::npos)
      << delimited.out;
}

TEST_F(GuxCalcMatrix, CsvAndJsonGiveEveryCellAsNumbers) {
  DataSet loaded;
  const SensitivityMatrix m = loaded_matrix(loaded);

  const RunResult csv = calc(plus(kMatrix, {"--format", "csv"}));
  ASSERT_EQ(csv.status, 0) << csv.err;
  const std::vector<std::string> lines = lines_of(csv.out, "\r\n");
  // A header, then 69 matrices of 8 by 8 cells: 4417 lines.
  ASSERT_EQ(lines.size(), 1u + 69 * 64);
  EXPECT_EQ(lines[0], "matrix,result,row,column,row_value,column_value,value");
  for (size_t n = 1; n < lines.size(); ++n) {
    std::vector<std::string> items;
    std::stringstream line(lines[n]);
    for (std::string item; std::getline(line, item, ',');) items.push_back(item);
    ASSERT_EQ(items.size(), 7u) << lines[n];
    const int matrix = std::stoi(items[0]), i = std::stoi(items[2]), j = std::stoi(items[3]);
    // matrices in order, each row by row
    EXPECT_EQ(size_t((matrix - 1) * 64 + (i - 1) * 8 + j), n) << lines[n];
    // The matrices start at result 2, so matrix k holds result k + 1 and the last one, 69, holds
    // result 70.
    EXPECT_EQ(std::stoi(items[1]), matrix + 1);
    EXPECT_EQ(bits(std::stof(items[4])), bits(m.r[size_t(i)]));
    EXPECT_EQ(bits(std::stof(items[5])), bits(m.c[size_t(j)]));
    // The store takes the column before the row, the reverse of the order in the csv line.
    EXPECT_EQ(bits(std::stof(items[6])), bits(m.store.at(j, i, matrix + 1))) << lines[n];
  }

  const RunResult json =
      calc(plus(kMatrix, {"--format", "json", "--result", "12", "--compare", "8,1"}));
  ASSERT_EQ(json.status, 0) << json.err;
  const nlohmann::json doc = nlohmann::json::parse(json.out);
  EXPECT_EQ(doc["title"], data_.title);
  EXPECT_EQ(doc["columns"]["input"], 4);
  EXPECT_EQ(doc["columns"]["label"], "put 4");
  EXPECT_EQ(doc["rows"]["values"].size(), 8u);
  EXPECT_EQ(doc["rows"]["values"][7], 7);
  EXPECT_EQ(doc["comparison"]["row"], 8);
  ASSERT_EQ(doc["matrices"].size(), 1u);
  const nlohmann::json& cells = doc["matrices"][0]["cells"];
  EXPECT_EQ(doc["matrices"][0]["result"], 13);
  // Json arrays count from 0, so row 8, column 1 is cells[7][0]. Compared with itself, the cell
  // must give 0.
  EXPECT_EQ(cells[7][0], 0) << "the comparison cell itself";
  const MatrixView view{12, true, 8, 1};
  // cells[2][5] is row 3, column 6, and shown_cell takes the column first, hence 6, 3.
  EXPECT_EQ(bits(cells[2][5].get<float>()), bits(shown_cell(m, view, 6, 3)));
}

TEST_F(GuxCalcMatrix, ChoicesTheScreensRefuseAreUsageErrors) {
  struct Case {
    std::vector<std::string> args;
    const char* reason;
  };
  // Has no --rows, so that the cases can append their own without giving the option twice.
  const std::vector<std::string> base = {"matrix", "ROAD.GUX", "--columns", "1:2:16"};
  // Unlike a variable number, a comparison position is not rounded: 2.5 is refused. Matrices allow
  // positions 1 to 8 and charts 1 to 11, one per step. The -5 must be read as the value of
  // --result and not as an unknown option.
  const Case cases[] = {
      {plus(base, {"--rows", "1:0:7"}), "--rows: the second variable number must differ"},
      {plus(base, {"--rows", "66:0:7"}), "--rows: the variable number must lie from 1 to 65"},
      {plus(base, {"--rows", "0.9:0:7"}), "--rows: the variable number must lie from 1 to 65"},
      {plus(base, {"--rows", "2:0"}), "--rows: give N:MIN:MAX"},
      {plus(base, {"--rows", "2:x:7"}), "--rows: 'x' is not one number"},
      {plus(kMatrix, {"--result", "70"}), "--result: the number must lie from 1 to 69"},
      {plus(kMatrix, {"--result", "0"}), "--result: the number must lie from 1 to 69"},
      {plus(kMatrix, {"--compare", "9,1"}), "--compare: give a whole number from 1 to 8"},
      {plus(kMatrix, {"--compare", "2.5,1"}), "--compare: give a whole number from 1 to 8"},
      {plus(kMatrix, {"--compare", "2"}), "--compare: give ROW,COL"},
      {plus(kMatrix, {"--multiplier", "2"}), "--multiplier: only the graph and plain files"},
      {plus(kMatrix, {"--layout", "graph", "--format", "csv"}), "excludes"},
      {{"chart", "ROAD.GUX", "--variable", "66:0:1"},
       "--variable: the variable number must lie from 1 to 65"},
      {plus(kChart, {"--compare", "12"}), "--compare: give a whole number from 1 to 11"},
      {plus(kChart, {"--result", "-5"}), "--result: the number must lie from 1 to 69"},
  };
  for (const Case& c : cases) {
    const RunResult run = calc(c.args);
    EXPECT_EQ(run.status, 2) << c.reason;
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
    // The first argument is the command name, so matrix and chart cases each expect their own
    // usage.
    EXPECT_NE(run.err.find("Usage: gux-calc " + c.args[0] + " [OPTIONS] FILE"), std::string::npos)
        << run.err;
  }
  // 5 and 5.2 are different numbers as typed, and both choose V(8).
  const RunResult same_input =
      calc({"matrix", "ROAD.GUX", "--columns", "5:0:70", "--rows", "5.2:0:140", "--format", "csv"});
  EXPECT_EQ(same_input.status, 0) << same_input.err;
}

TEST_F(GuxCalcMatrix, ChartLayoutsWriteTheBytesTheChartScreenSaves) {
  DataSet loaded;
  const SensitivityChart chart = loaded_chart(loaded);
  const LabelTables l = labels();
  const ChartView entry;
  // Matches --result 20 --compare 4: chart 20, comparison on, step 4.
  const ChartView compared{20, true, 4};
  auto page = [&](const ChartView& view) { return ChartPage{loaded.title, l, chart, view}; };
  struct Case {
    std::vector<std::string> extra;
    std::string bytes;
  };
  const Case cases[] = {
      {{}, written([&](TextChannel& out) { write_delimited_chart_file(out, page(entry)); })},
      {{"--result", "20", "--compare", "4"},
       written([&](TextChannel& out) { write_delimited_chart_file(out, page(compared)); })},
      {{"--layout", "print"},
       written([&](TextChannel& out) { write_chart_printout(out, page(entry)); })},
  };
  for (const Case& c : cases) {
    const RunResult run = calc(plus(kChart, c.extra));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, c.bytes) << c.extra.size();
  }

  const RunResult json = calc(plus(kChart, {"--format", "json"}));
  ASSERT_EQ(json.status, 0) << json.err;
  const nlohmann::json doc = nlohmann::json::parse(json.out);
  EXPECT_EQ(doc["variable"]["steps"], nlohmann::json({2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
  ASSERT_EQ(doc["charts"].size(), 69u);
  // Index 11 is chart 12. As with the matrices, the result number is one higher than the chart
  // number.
  EXPECT_EQ(doc["charts"][11]["result"], 13);
  for (int s = 1; s <= kChartSteps; ++s) {
    // The store counts steps from 1 and takes the result number, while the json array counts from
    // 0.
    EXPECT_EQ(bits(doc["charts"][11]["values"][size_t(s - 1)].get<float>()),
              bits(chart.store.at(s, 13)));
  }
  const RunResult csv = calc(plus(kChart, {"--format", "csv", "--result", "3"}));
  ASSERT_EQ(csv.status, 0) << csv.err;
  const std::vector<std::string> lines = lines_of(csv.out, "\r\n");
  // A header and the 11 steps of the one chart chosen; without --result all 69 charts are written.
  ASSERT_EQ(lines.size(), 12u);
  EXPECT_EQ(lines[0], "chart,result,step,x,value");
  // The last row reads chart 3, result 4, step 11, x = 12, the upper end of the range.
  EXPECT_TRUE(lines[11].starts_with("3,4,11,12,")) << lines[11];
}

TEST_F(GuxCalcMatrix, AnIncompleteDataSetIsRefusedBeforeAnyRun) {
  DataSet data = data_;
  data.v(63) = 0;
  write_bytes(dir_ / "PART.GUX", format_data_file(data.title, data.v));
  // Each command line is copied so that its file name can be replaced; kMatrix and kChart both
  // hold it at position 1.
  for (std::vector<std::string> args : {kMatrix, kChart}) {
    args[1] = "PART.GUX";
    const RunResult run = calc(args);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, kIncompleteNote + "Missing: V(63) put 63\n");
    EXPECT_EQ(run.out, "");
  }
}

}  // namespace
}  // namespace gux
