// What every gux-calc command reads: the data file (or standard input), the language file,
// and the tests Compute makes, each failure with its message and exit status 1.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "apps/gux_calc_fixture.h"

namespace gux::calc_test {
namespace {

// Runs the built gux-calc as a separate process and checks its exit status, standard output and
// standard error. The first tests and the two parameterised suites work in the directory
// GuxCalc::SetUp fills; the suites add faulty files to it and compare the error text.
// GuxCalcLanguageLookup runs a copy of the program from directories of its own, so a test decides
// which language file can be found. A missing default language file stops a report but not a
// listing of results.
TEST_F(GuxCalc, DashReadsTheDataSetFromStandardInput) {
  for (const char* format : {"text", "csv", "json"}) {
    const RunResult from_file = calc({"--format", format, "ROAD.GUX"});
    const RunResult from_input = calc({"--format", format, "-"}, file_bytes_);
    ASSERT_EQ(from_input.status, 0) << from_input.err;
    EXPECT_EQ(from_input.out, from_file.out) << format;
    // Two empty outputs would also compare equal, so the comparison means something only if text
    // was printed.
    EXPECT_FALSE(from_input.out.empty());
  }
}

TEST_F(GuxCalc, NameWithoutADotGetsTheDefaultExtension) {
  const RunResult typed = calc({"ROAD"});
  ASSERT_EQ(typed.status, 0) << typed.err;
  EXPECT_EQ(typed.out, calc({"ROAD.GUX"}).out);
}

// A data set that Compute refuses: the inputs set here, the words expected on standard error.
// The names are the labels of the shipped GUX.EN from character 4, as lists print them.
struct RefusedCase {
  const char* name;
  // Pairs of an index, counted as V(i) counts, and a value. They overwrite inputs of a data set
  // that is otherwise complete, so a case fails only for what it lists.
  std::vector<std::pair<int, float>> inputs;
  std::string message;
};

void PrintTo(const RefusedCase& c, std::ostream* os) {
  *os << c.name;
}

// WithParamInterface adds just the parameter; TestWithParam would bring in ::testing::Test a
// second time, as GuxCalc already derives from it.
class GuxCalcRefused : public GuxCalc, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(GuxCalcRefused, PrintsTheNoteNamingWhatIsMissingAndExitsWithOne) {
  const RefusedCase& c = GetParam();
  DataSet data = data_;
  for (const auto& [i, value] : c.inputs) data.v(i) = value;
  write_bytes(dir_ / "PART.GUX", format_data_file(data.title, data.v));

  for (const char* format : {"text", "csv", "json"}) {
    const RunResult run = calc({"--format", format, "PART.GUX"});
    EXPECT_EQ(run.status, 1) << format;
    EXPECT_EQ(run.err, c.message) << format;
    EXPECT_EQ(run.out, "") << format;
  }
}

// SeveralMissingInIndexOrder sets 63, 13 and 4 but expects 4, 13 and 63, so the order must come
// from the index. In the last case the incomplete note and its list come before the speed note.
// The names become parts of test names, so they must be unique and without blanks.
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

struct FileFailureCase {
  const char* name;
  std::vector<std::string> args;
  std::string input;
  std::string message;
};

void PrintTo(const FileFailureCase& c, std::ostream* os) {
  *os << c.name;
}

class GuxCalcFileFailure : public GuxCalc, public ::testing::WithParamInterface<FileFailureCase> {};

TEST_P(GuxCalcFileFailure, PrintsTheErrorLineAndExitsWithOne) {
  const FileFailureCase& c = GetParam();
  write_bytes(dir_ / "SHORT.GUX", "\"Short\"\r\n1\r\n2\r\n");
  write_bytes(dir_ / "WORD.GUX", "\"Word\"\r\n1\r\nabc\r\n");

  const RunResult run = calc(c.args, c.input);

  EXPECT_EQ(run.status, 1);
  // A missing language goes on to say where it was looked for.
  const bool where = c.args.front() == "--lang";
  // substr stops at the end of a shorter text, so a truncated message fails the comparison instead
  // of throwing. Cases that do not start with --lang are compared in full.
  EXPECT_EQ(where ? run.err.substr(0, c.message.size()) : run.err, c.message);
  if (where) {
    EXPECT_EQ(run.err.find("It was looked for in:\n"), c.message.size()) << run.err;
  }
  EXPECT_EQ(run.out, "");
}

// ShortStandardInput has one value after its title, so 108 - 1 = 107 are still expected. Its lines
// end in a bare line feed, which must be read like the CR LF of the files.
INSTANTIATE_TEST_SUITE_P(
    Failures, GuxCalcFileFailure,
    ::testing::Values(
        FileFailureCase{
            "MissingFile", {"NONE.GUX"}, "", "gux-calc: NONE.GUX: File not found (error 53)\n"},
        FileFailureCase{"MissingFileWithoutExtension",
                        {"--format", "json", "NONE"},
                        "",
                        "gux-calc: NONE.GUX: File not found (error 53)\n"},
        FileFailureCase{"ShortFile",
                        {"SHORT.GUX"},
                        "",
                        "gux-calc: SHORT.GUX: the file ends after line 3: 106 more values expected "
                        "(error 62)\n"},
        FileFailureCase{"TextForANumber",
                        {"WORD.GUX"},
                        "",
                        "gux-calc: WORD.GUX line 3: V(2): \"abc\" is not a number (error 13)\n"},
        FileFailureCase{"ShortStandardInput",
                        {"-"},
                        "\"T\"\n1\n",
                        "gux-calc: standard input: the file ends after line 2: 107 more values "
                        "expected (error 62)\n"},
        FileFailureCase{"MissingLanguageAskedFor",
                        {"--lang", "ZZ", "ROAD.GUX"},
                        "",
                        "gux-calc: GUX.ZZ: File not found (error 53)\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// The language file is looked up as the interactive program looks it up: the current
// directory, then beside the executable. A copy of the program in its own directory shows
// both places and the run without any language file.
class GuxCalcLanguageLookup : public GuxCalc {
 protected:
  void SetUp() override {
    // The base has to run first, because it writes the ROAD.GUX copied below.
    GuxCalc::SetUp();
    fs::create_directory(dir_ / "bin");
    fs::create_directory(dir_ / "work");
    // copy_file carries the permissions over, so the copy can be executed. Neither directory gets
    // a language file here; a test that wants one adds it.
    fs::copy_file(kCalc, dir_ / "bin" / "gux-calc");
    fs::copy_file(dir_ / "ROAD.GUX", dir_ / "work" / "ROAD.GUX");
    copy_ = (dir_ / "bin" / "gux-calc").string();
  }

  // Runs with work as the current directory, so relative names in args are looked up there and a
  // test must write its data files there.
  RunResult copy_calc(const std::vector<std::string>& args) {
    return run_program(copy_, args, dir_ / "work");
  }

  std::string copy_;
};

TEST_F(GuxCalcLanguageLookup, AReportWithoutALanguageFileNamesTheFoldersLookedIn) {
  const RunResult run = copy_calc({"report", "input", "ROAD.GUX"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  const std::string expected =
      "gux-calc: GUX.EN: File not found (error 53)\nIt was looked for in:\n  " +
      fs::canonical(dir_ / "work").string() + "\n  " + fs::canonical(dir_ / "bin").string() + "\n";
  // rfind with position 0 tries only the start of the text, so further lines may follow the
  // expected ones.
  EXPECT_EQ(run.err.rfind(expected, 0), 0u) << run.err;
}

TEST_F(GuxCalcLanguageLookup, WithoutALanguageFileTextPrintsIndexAndValueOnly) {
  const RunResult run = copy_calc({"ROAD.GUX"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> lines = lines_of(run.out);
  ASSERT_EQ(lines.size(), 72u);
  // regex_match needs the whole line to fit, so a label after the value would fail. The optional
  // blank allows one-digit indexes to be padded.
  const std::regex line_form(R"( ?(\d+)  (\S+))");
  for (int i = 1; i <= kResultCount; ++i) {
    std::smatch m;
    ASSERT_TRUE(std::regex_match(lines[i - 1], m, line_form)) << lines[i - 1];
    EXPECT_EQ(m[1], std::to_string(i));
    // The text must read back to the exact float computed in SetUp, so printing too few digits
    // fails here.
    expect_value(i, m[2]);
  }
}

TEST_F(GuxCalcLanguageLookup, WithoutALanguageFileCsvAndJsonLeaveTheLabelOut) {
  const RunResult csv = copy_calc({"--format", "csv", "ROAD.GUX"});
  ASSERT_EQ(csv.status, 0) << csv.err;
  const std::vector<std::string> rows = lines_of(csv.out, "\r\n");
  ASSERT_EQ(rows.size(), 73u);
  // Row 0 is the header and the other 72 are results. The label stays as an empty quoted field, so
  // the later columns keep their places.
  EXPECT_TRUE(rows[1].ends_with(",\"\",\"R1\"")) << rows[1];

  const RunResult json = copy_calc({"--format", "json", "ROAD.GUX"});
  ASSERT_EQ(json.status, 0) << json.err;
  const std::vector<std::string> lines = lines_of(json.out);
  ASSERT_EQ(lines.size(), 77u);
  EXPECT_TRUE(lines[3].ends_with(", \"label\": null, \"name\": \"R1\"},")) << lines[3];
}

TEST_F(GuxCalcLanguageLookup, WithoutALanguageFileTheNoteNamesMissingInputsByIndex) {
  DataSet data = data_;
  data.v(13) = 0;
  data.v(53) = 0;
  write_bytes(dir_ / "work" / "PART.GUX", format_data_file(data.title, data.v));
  const RunResult run = copy_calc({"PART.GUX"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, kIncompleteNote + "Missing: V(13)\nMissing: V(53)\n");
  EXPECT_EQ(run.out, "");
}

TEST_F(GuxCalcLanguageLookup, FindsGuxEnBesideTheExecutable) {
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
  // Both texts are ten characters long, so the rest of the file keeps its place. The blank after
  // the 1 rules out labels such as Result 10.
  other.replace(other.find(" Result 1 "), 10, " Here 1   ");
  write_bytes(dir_ / "work" / "GUX.EN", other);

  const RunResult run = copy_calc({"ROAD.GUX"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> lines = lines_of(run.out);
  ASSERT_EQ(lines.size(), 72u);
  // Both folders now hold a GUX.EN, but only the one in work says Here 1, so the label shows which
  // was read.
  EXPECT_TRUE(lines[0].ends_with("  Here 1")) << lines[0];
}

}  // namespace
}  // namespace gux::calc_test
