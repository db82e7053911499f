// The command line of gux-calc: usage errors, help, version, and output that cannot be written.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <filesystem>
#include <string>
#include <vector>

#include "apps/gux_calc_fixture.h"

namespace gux::calc_test {
namespace {

// Runs gux-calc with good and bad command lines and checks its exit status, standard output and
// standard error. Output that cannot be written ends with status 1, a wrong command line with
// status 2, and help and version with 0. The usage errors are table-driven: a UsageCase holds the
// arguments and the middle line of the message, and one parameterized test runs both tables,
// without and with a named command.
TEST_F(GuxCalc, FullOutputDeviceIsDiskFull) {
  for (const char* arg : {"ROAD.GUX", "--help", "--version"}) {
    // On Linux /dev/full can be opened but refuses every write for lack of space, so even the
    // short version line has to have its write checked.
    const RunResult run = run_program(kCalc, {arg}, dir_.path(), "", "/dev/full");
    EXPECT_EQ(run.status, 1) << arg;
    EXPECT_EQ(run.err, "gux-calc: standard output: Disk full (error 61)\n") << arg;
  }
}

TEST_F(GuxCalc, OutputPastTheFileSizeLimitIsDiskFull) {
  const fs::path out = dir_ / "out.txt";
  write_bytes(out, "");
  // The program inherits the limit; the test writes no file meanwhile.
  rlimit old_limit{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old_limit), 0);
  rlimit small = old_limit;
  // Lowering the soft limit alone leaves the hard limit in place, which lets an ordinary process
  // raise the soft limit again afterwards.
  small.rlim_cur = 100;  // the text output is longer
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const RunResult run = run_program(kCalc, {"ROAD.GUX"}, dir_, "", out.c_str());
  // The limit is put back before the results are checked, so a failed expectation cannot leave it
  // in force for later tests.
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &old_limit), 0);
  // Writing past the limit raises SIGXFSZ, which by default ends the process. Status 1 shows that
  // the program outlived it and reported the failed write instead.
  EXPECT_EQ(run.status, 1) << "-1: ended by a signal";
  EXPECT_EQ(run.err, "gux-calc: standard output: Disk full (error 61)\n");
  // The bytes up to the limit are still written, so the file stops at exactly 100.
  EXPECT_EQ(fs::file_size(out), 100u);
}

// A wrong command line and the line that says what is wrong.
struct UsageCase {
  const char* name;
  std::vector<std::string> args;
  // Holds the variable part alone; the test adds the program name in front and the pointer to the
  // help behind.
  std::string line;
};

// GoogleTest finds this function by argument type and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const UsageCase& c, std::ostream* os) {
  *os << c.name;
}

class GuxCalcUsage : public GuxCalc, public ::testing::WithParamInterface<UsageCase> {};

TEST_P(GuxCalcUsage, WrongCommandLinePrintsWhatIsWrongAndThePointerToTheHelpAndExitsWithTwo) {
  const RunResult run = calc(GetParam().args);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  // Comparing the whole text also rules out any further line, such as a second error for the same
  // command.
  EXPECT_EQ(run.err, "gux-calc: " + GetParam().line + "\nRun 'gux-calc --help' for usage.\n");
}

// The name of a case becomes the end of its test name, so it must be unique within its table and
// made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, GuxCalcUsage,
    ::testing::Values(
        UsageCase{"NoFile", {}, "FILE is required"},
        UsageCase{"FormatWithoutValue", {"--format"}, "--format: 1 required text|csv|json missing"},
        UsageCase{"UnknownFormat",
                  {"--format", "xml", "ROAD.GUX"},
                  "--format: xml not in {text,csv,json}"},
        UsageCase{"UnknownOption",
                  {"--fast", "ROAD.GUX"},
                  "The following argument was not expected: --fast"},
        UsageCase{"TwoFiles",
                  {"ROAD.GUX", "ROAD.GUX"},
                  "The following argument was not expected: ROAD.GUX"},
        // A first word that is neither a command nor a file was meant as a command.
        UsageCase{"NotACommand", {"frobnicate", "truck1"}, "frobnicate is not a command"},
        UsageCase{"MisspeltCommand", {"roughnes", "ROAD.GUX"}, "roughnes is not a command"},
        UsageCase{"LangWithoutValue", {"ROAD.GUX", "--lang"}, "--lang: 1 required CODE missing"},
        UsageCase{"EmptyFileName", {""}, "FILE: no data file named"}),
    [](const auto& info) { return std::string(info.param.name); });

// The same command line errors when the command is named.
INSTANTIATE_TEST_SUITE_P(
    NamedCommand, GuxCalcUsage,
    ::testing::Values(UsageCase{"UnknownFormat",
                                {"results", "--format", "xml", "ROAD.GUX"},
                                "--format: xml not in {text,csv,json}"},
                      UsageCase{"UnknownOption",
                                {"results", "--fast", "ROAD.GUX"},
                                "The following argument was not expected: --fast"},
                      UsageCase{"TwoFiles",
                                {"results", "ROAD.GUX", "ROAD.GUX"},
                                "The following argument was not expected: ROAD.GUX"},
                      UsageCase{"OptionBeforeTheCommand",
                                {"--format", "csv", "results", "ROAD.GUX"},
                                "--format stands before the command results: give a command's "
                                "options after its name"},
                      UsageCase{"FileBeforeTheCommand",
                                {"ROAD.GUX", "results"},
                                "FILE stands before the command results: give a command's "
                                "options after its name"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GuxCalc, HelpListsTheCommandsAndEachCommandHasItsOwn) {
  const RunResult all = calc({"--help"});
  EXPECT_EQ(all.status, 0);
  // Pins results as the first command listed, directly under the heading.
  EXPECT_NE(all.out.find("\nCommands:\n  results "), std::string::npos) << all.out;

  const RunResult one = calc({"results", "--help"});
  EXPECT_EQ(one.status, 0);
  // Starting with the command's own usage line shows that --help after a command name is answered
  // by that command, not by the general help.
  EXPECT_EQ(one.out.rfind("Usage: gux-calc results [OPTIONS] [FILE]\n", 0), 0u) << one.out;
  EXPECT_NE(one.out.find("--format text|csv|json"), std::string::npos) << one.out;
  EXPECT_EQ(one.err, "");
}

TEST_F(GuxCalc, HelpPrintsTheUsageOnStandardOutput) {
  const RunResult run = calc({"--help"});
  EXPECT_EQ(run.status, 0);
  // FILE has no brackets here, whereas the help of results shows [FILE].
  EXPECT_EQ(run.out.rfind("Usage: gux-calc [--format text|csv|json] [--lang CODE] FILE\n", 0), 0u);
  EXPECT_EQ(run.err, "");
}

TEST_F(GuxCalc, VersionPrintsTheProgramVersionWhereverItStands) {
  // The option is tried alone, after a file and after a command. In the last two the version is
  // still the whole output, with no results printed.
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"--version"}, {"ROAD.GUX", "--version"}, {"results", "--version"}}) {
    const RunResult run = calc(args);
    EXPECT_EQ(run.status, 0) << args.back();
    EXPECT_EQ(run.out, "gux-calc 4.0\n");
    EXPECT_EQ(run.err, "");
  }
}

TEST_F(GuxCalc, OptionsEndAtADoubleDashSoAFileMayBeginWithOne) {
  write_bytes(dir_ / "--odd.GUX", file_bytes_);
  // Without the double dash the name would be taken for an unknown option. The file holds the same
  // bytes as ROAD.GUX, so the two outputs must agree.
  const RunResult run = calc({"--", "--odd.GUX"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, calc({"ROAD.GUX"}).out);
}

}  // namespace
}  // namespace gux::calc_test
