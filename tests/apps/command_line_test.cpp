// The command line of gux-calc: usage errors, help, version, and output that cannot be written.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <filesystem>
#include <string>
#include <vector>

#include "apps/gux_calc_fixture.h"

namespace gux::calc_test {
namespace {

TEST_F(GuxCalc, FullOutputDeviceIsDiskFull) {
  for (const char* arg : {"ROAD.GUX", "--help", "--version"}) {
    const RunResult run = run_program(kCalc, {arg}, dir_.path(), "", "/dev/full");
    EXPECT_EQ(run.status, 1) << arg;
    EXPECT_EQ(run.err, "Error --> Disk full (error 61)\n") << arg;
  }
}

TEST_F(GuxCalc, OutputPastTheFileSizeLimitIsDiskFull) {
  const fs::path out = dir_ / "out.txt";
  write_bytes(out, "");
  // The program inherits the limit; the test writes no file meanwhile.
  rlimit old_limit{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old_limit), 0);
  rlimit small = old_limit;
  small.rlim_cur = 100;  // the text output is longer
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const RunResult run = run_program(kCalc, {"ROAD.GUX"}, dir_, "", out.c_str());
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &old_limit), 0);
  EXPECT_EQ(run.status, 1) << "-1: ended by a signal";
  EXPECT_EQ(run.err, "Error --> Disk full (error 61)\n");
  EXPECT_EQ(fs::file_size(out), 100u);
}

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
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err.rfind("gux-calc: ", 0), 0u) << run.err;
  EXPECT_NE(run.err.find("Usage: gux-calc [--format text|csv|json]"), std::string::npos);
}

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
  EXPECT_NE(run.err.find("\nUsage: gux-calc results [OPTIONS] [FILE]\n"), std::string::npos)
      << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, GuxCalcCommandUsage,
    ::testing::Values(UsageCase{"UnknownFormat", {"results", "--format", "xml", "ROAD.GUX"}},
                      UsageCase{"UnknownOption", {"results", "--fast", "ROAD.GUX"}},
                      UsageCase{"TwoFiles", {"results", "ROAD.GUX", "ROAD.GUX"}},
                      UsageCase{"OptionBeforeTheCommand",
                                {"--format", "csv", "results", "ROAD.GUX"}},
                      UsageCase{"FileBeforeTheCommand", {"ROAD.GUX", "results"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GuxCalc, HelpListsTheCommandsAndEachCommandHasItsOwn) {
  const RunResult all = calc({"--help"});
  EXPECT_EQ(all.status, 0);
  EXPECT_NE(all.out.find("\nCommands:\n  results "), std::string::npos) << all.out;

  const RunResult one = calc({"results", "--help"});
  EXPECT_EQ(one.status, 0);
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
  const RunResult run = calc({"--", "--odd.GUX"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, calc({"ROAD.GUX"}).out);
}

}  // namespace
}  // namespace gux::calc_test
