// The command line of gux-calc: usage errors, help, version, and output that cannot be written.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <filesystem>
#include <string>
#include <vector>

#include "apps/gux_calc_fixture.h"

namespace gux::calc_test {
namespace {

// Runs the built program as a child process in a scratch folder holding ROAD.GUX and compares its
// exit status and its two output streams with the expected text. A wrong command line ends with
// status 2, a file that is not found or output that cannot be written with 1, and help and version
// with 0. Tables of cases drive the usage errors and the checks made for each command, and the
// program's own help is read back to find the commands it lists.
TEST_F(GuxCalc, FullOutputDeviceIsDiskFull) {
  // Results, help and version all print to standard output, so each must notice the failed write;
  // /dev/full refuses every write with "no space left".
  for (const char* arg : {"ROAD.GUX", "--help", "--version"}) {
    const RunResult run = run_program(kCalc, {arg}, dir_.path(), "", "/dev/full");
    EXPECT_EQ(run.status, 1) << arg;
    EXPECT_EQ(run.err, "gux-calc: standard output: Disk full (error 61)\n") << arg;
  }
}

// A write past RLIMIT_FSIZE raises SIGXFSZ, which by default ends the process. The program must
// outlive the signal and report the failed write as it reports a full disk.
TEST_F(GuxCalc, OutputPastTheFileSizeLimitIsDiskFull) {
  const fs::path out = dir_ / "out.txt";
  // Made before the limit is lowered, so the file is there and empty when the program starts to
  // fill it.
  write_bytes(out, "");
  // The program inherits the limit; the test writes no file meanwhile.
  rlimit old_limit{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old_limit), 0);
  rlimit small = old_limit;
  // Only the soft limit is lowered: the hard one stays, so the old value can be set again without
  // privileges.
  small.rlim_cur = 100;  // the text output is longer
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const RunResult run = run_program(kCalc, {"ROAD.GUX"}, dir_, "", out.c_str());
  // The limit holds for the test process too, so it is lifted before the checks, whose reports may
  // go to a file.
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &old_limit), 0);
  EXPECT_EQ(run.status, 1) << "-1: ended by a signal";
  EXPECT_EQ(run.err, "gux-calc: standard output: Disk full (error 61)\n");
  // The bytes up to the limit are kept: output is cut at 100, not withdrawn.
  EXPECT_EQ(fs::file_size(out), 100u);
}

// A wrong command line and the line that says what is wrong.
struct UsageCase {
  // Becomes the last part of the test's name, so it takes letters and digits only and must be
  // unique within its table; the same name may stand in both tables, whose prefixes differ.
  const char* name;
  std::vector<std::string> args;
  // The message without the leading "gux-calc: " and without the pointer to the help, which the
  // test adds.
  std::string line;
};

// GoogleTest finds this by argument type and shows the case's name in its messages.
void PrintTo(const UsageCase& c, std::ostream* os) {
  *os << c.name;
}

class GuxCalcUsage : public GuxCalc, public ::testing::WithParamInterface<UsageCase> {};

// The whole of standard error is compared, so a second message or a changed ending fails as well;
// standard output must stay empty so that a pipeline gets no half result.
TEST_P(GuxCalcUsage, WrongCommandLinePrintsWhatIsWrongAndThePointerToTheHelpAndExitsWithTwo) {
  const RunResult run = calc(GetParam().args);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "gux-calc: " + GetParam().line + "\nRun 'gux-calc --help' for usage.\n");
}

// Cases in which no command is named, or the first word fails to be one. A near miss gets a
// suggestion, as `sectoins` gets `sections`; a word like `frobnicate`, close to no command, is
// reported as neither a command nor a data file.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, GuxCalcUsage,
    ::testing::Values(
        UsageCase{"NoFile", {}, "FILE is required"},
        UsageCase{"FormatWithoutValue", {"--format"}, "--format needs a value: text|csv|json"},
        UsageCase{"FormatFollowedByAnOption",
                  {"--format", "--lang", "xx", "ROAD.GUX"},
                  "--format needs a value: text|csv|json"},
        UsageCase{"UnknownFormat",
                  {"--format", "xml", "ROAD.GUX"},
                  "--format: 'xml' is not one of text, csv, json"},
        UsageCase{"UnknownOption", {"--fast", "ROAD.GUX"}, "unknown option '--fast'"},
        UsageCase{"MisspeltOption",
                  {"--formt", "csv", "ROAD.GUX"},
                  "unknown option '--formt' (did you mean '--format'?)"},
        UsageCase{"MisspeltOptionWithItsValue",
                  {"ROAD.GUX", "--lnag=xx"},
                  "unknown option '--lnag' (did you mean '--lang'?)"},
        UsageCase{"UnknownShortOption", {"-x", "ROAD.GUX"}, "unknown option '-x'"},
        UsageCase{"OptionTwice",
                  {"--format", "csv", "--format=json", "ROAD.GUX"},
                  "--format is given twice: give it once"},
        UsageCase{"OptionWithAnEmptyValue",
                  {"--format=", "ROAD.GUX"},
                  "--format needs a value: text|csv|json"},
        UsageCase{"TwoFiles", {"ROAD.GUX", "ROAD.GUX"}, "unexpected argument 'ROAD.GUX'"},
        // A first word that is neither a command nor a file was meant as a command.
        UsageCase{"NotACommand",
                  {"frobnicate", "truck1"},
                  "'frobnicate' is not a command, and there is no data file frobnicate.GUX"},
        UsageCase{"NotACommandAlone",
                  {"frobnicate"},
                  "'frobnicate' is not a command, and there is no data file frobnicate.GUX"},
        UsageCase{"MisspeltCommand",
                  {"roughnes", "ROAD.GUX"},
                  "'roughnes' is not a command (did you mean 'roughness'?)"},
        UsageCase{"MisspeltCommandAlone",
                  {"sectoins"},
                  "'sectoins' is not a command (did you mean 'sections'?)"},
        UsageCase{"TwoEditsAway", {"chrt"}, "'chrt' is not a command (did you mean 'chart'?)"},
        UsageCase{"HelpForNoCommand",
                  {"help", "fleat"},
                  "'fleat' is not a command (did you mean 'fleet'?)"},
        UsageCase{"LangWithoutValue", {"ROAD.GUX", "--lang"}, "--lang needs a value: CODE"},
        UsageCase{"EmptyFileName", {""}, "FILE: no data file named"}),
    [](const auto& info) { return std::string(info.param.name); });

// The same command line errors when the command is named.
INSTANTIATE_TEST_SUITE_P(
    NamedCommand, GuxCalcUsage,
    ::testing::Values(
        UsageCase{"UnknownFormat",
                  {"results", "--format", "xml", "ROAD.GUX"},
                  "--format: 'xml' is not one of text, csv, json"},
        UsageCase{"UnknownOption", {"results", "--fast", "ROAD.GUX"}, "unknown option '--fast'"},
        // An option of another command is not this command's.
        UsageCase{"OptionOfAnotherCommand",
                  {"roughness", "--jobs", "2", "ROAD.GUX"},
                  "unknown option '--jobs'"},
        UsageCase{"MisspeltOptionOfTheCommand",
                  {"sections", "--jbos", "2", "roads.csv", "ROAD.GUX"},
                  "unknown option '--jbos' (did you mean '--jobs'?)"},
        UsageCase{"ExcludedOptions",
                  {"roughness", "--layout", "text", "--format", "json", "ROAD.GUX"},
                  "--layout excludes --format: give one of them"},
        UsageCase{
            "TwoFiles", {"results", "ROAD.GUX", "ROAD.GUX"}, "unexpected argument 'ROAD.GUX'"},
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
  // Two spaces before the name and one after it: the layout by which later tests pick the commands
  // out of this list.
  EXPECT_NE(all.out.find("\nCommands:\n  results "), std::string::npos) << all.out;

  const RunResult one = calc({"results", "--help"});
  EXPECT_EQ(one.status, 0);
  // `rfind(text, 0) == 0` asks whether the output starts with the text; it looks at position 0
  // only.
  EXPECT_EQ(one.out.rfind("Usage: gux-calc results [options] [FILE]\n", 0), 0u) << one.out;
  EXPECT_NE(one.out.find("--format text|csv|json"), std::string::npos) << one.out;
  EXPECT_EQ(one.err, "");
}

// A first word with a dot or a slash is a file, whether or not it exists; one without is
// a file when Load would find it, in another letter case too.
TEST_F(GuxCalc, AFirstWordThatNamesAFileIsReadAsOne) {
  // A name that resembles no command, so the bare `truck` and `TRUCK` can succeed only by finding
  // this file.
  write_bytes(dir_ / "truck.GUX", file_bytes_);
  for (const char* word : {"truck", "TRUCK", "truck.GUX", "./truck.GUX"}) {
    const RunResult run = calc({word});
    EXPECT_EQ(run.status, 0) << word << ": " << run.err;
  }
  // The bare `roughnes` is a misspelt command with status 2; the dot or the slash makes it a file
  // name, so the same letters end with status 1 and error 53.
  for (const char* word : {"roughnes.GUX", "sub/roughnes"}) {
    const RunResult run = calc({word});
    EXPECT_EQ(run.status, 1) << word;
    EXPECT_NE(run.err.find(": File not found (error 53)"), std::string::npos) << run.err;
  }
}

TEST_F(GuxCalc, HelpCommandShowsTheHelpOfTheProgramOrOfACommand) {
  const RunResult all = calc({"help"});
  EXPECT_EQ(all.status, 0) << all.err;
  EXPECT_EQ(all.out, calc({"--help"}).out);
  // `help` is itself a command here, so `help help` and `help --help` must agree too.
  for (const char* command : {"results", "fleet", "sections", "help"}) {
    const RunResult one = calc({"help", command});
    EXPECT_EQ(one.status, 0) << one.err;
    EXPECT_EQ(one.out, calc({command, "--help"}).out) << command;
    EXPECT_EQ(one.out.rfind(std::string("Usage: gux-calc ") + command, 0), 0u) << one.out;
  }
}

// Each command with one of its options: the program builds only the options of the
// command a command line names, and the help, the suggestions and --version still know
// every command and the named one's options.
struct CommandWords {
  const char* command;
  // Must be closer to its own command than to any other, since the test expects that one
  // suggestion.
  const char* misspelt;
  const char* option;
  // Must lie nearest to `option` among the options of its command. Some are mere beginnings, such
  // as `--cash-flow`, so a shortened option has to be refused and not taken for the full one.
  const char* misspelt_option;
};

// A new command needs a row here: the test compares the number of rows with the number of commands
// in the help.
constexpr CommandWords kEveryCommand[] = {
    {"results", "reslts", "--lang", "--lng"},
    {"roughness", "rougness", "--labels", "--lbels"},
    {"sensitivity", "sensitivty", "--interval", "--inteval"},
    {"coefficients", "coeficients", "--encoding", "--encodng"},
    {"fleet", "flet", "--layout", "--layot"},
    {"report", "reprot", "--printer", "--priner"},
    {"matrix", "matirx", "--multiplier", "--multipler"},
    {"chart", "chrat", "--result", "--reslt"},
    {"sections", "sectons", "--discount-rate", "--discount-rat"},
    {"appraise", "apprise", "--cash-flows", "--cash-flow"},
    {"inputs", "inptus", "--format", "--frmat"},
};

TEST_F(GuxCalc, EveryCommandIsListedSuggestedAndKnowsItsOptions) {
  const std::string help = calc({"--help"}).out;
  const std::string commands = help.substr(help.find("\nCommands:\n"));
  std::size_t listed = 0;
  // A command's line is indented by exactly two spaces. The heading has no indent and continuation
  // lines have a deeper one, so neither is counted.
  for (const std::string& line : lines_of(commands.substr(1))) {
    listed += line.starts_with("  ") && line[2] != ' ' ? 1 : 0;
  }
  // Eleven rows and `help`, which has no row, make 12.
  EXPECT_EQ(listed, std::size(kEveryCommand) + 1) << "the table and help: " << commands;
  const std::string hint = "\nRun 'gux-calc --help' for usage.\n";
  for (const CommandWords& c : kEveryCommand) {
    const std::string command = c.command;
    EXPECT_NE(commands.find("\n  " + command + " "), std::string::npos) << command;
    // The misspelt word is followed by a second argument, which must not draw a message of its
    // own: the text is compared whole.
    EXPECT_EQ(calc({c.misspelt, "ROAD"}).err, "gux-calc: '" + std::string(c.misspelt) +
                                                  "' is not a command (did you mean '" + command +
                                                  "'?)" + hint);
    EXPECT_EQ(calc({command, c.misspelt_option, "ROAD.GUX"}).err,
              "gux-calc: unknown option '" + std::string(c.misspelt_option) + "' (did you mean '" +
                  c.option + "'?)" + hint);
    const RunResult one = calc({"help", command});
    EXPECT_EQ(one.status, 0) << one.err;
    EXPECT_NE(one.out.find("\n  " + std::string(c.option) + " "), std::string::npos) << one.out;
    EXPECT_EQ(one.out, calc({command, "--help"}).out) << command;
    // `--version` after a command gives the program's version, not an unknown option.
    EXPECT_EQ(calc({command, "--version"}).out, calc({"--version"}).out) << command;
  }
}

// Every help text within 80 columns; the exit statuses in the program's help only, and
// no option marked in the parser's own words.
TEST_F(GuxCalc, HelpTextsFitEightyColumnsAndStateTheExitStatusesOnce) {
  // `inputs` and `results` are also run bare, with no file; that too must end with status 0 and
  // keep to the width.
  std::vector<std::vector<std::string>> runs = {{"--help"}, {"inputs"}, {"results"}};
  const RunResult all = calc({"--help"});
  const std::string commands = all.out.substr(all.out.find("\nCommands:\n"));
  for (const std::string& line : lines_of(commands)) {
    if (line.rfind("  ", 0) == 0 && line[2] != ' ') {
      // Cuts the name out of the line: in "  results ..." the next space is at 9, so 9 - 2 = 7
      // characters are taken from position 2.
      runs.push_back({line.substr(2, line.find(' ', 2) - 2), "--help"});
    }
  }
  // Three fixed runs and at least ten commands; without this a changed list layout would leave the
  // loop little to check and the test would still pass.
  ASSERT_GE(runs.size(), 13u) << commands;
  for (const std::vector<std::string>& args : runs) {
    const RunResult run = calc(args);
    ASSERT_EQ(run.status, 0) << args.front() << ": " << run.err;
    for (const std::string& line : lines_of(run.out)) {
      EXPECT_LE(line.size(), 80u) << args.front() << ": " << line;
    }
    // True for the first run only; in the commands' runs `--help` comes second.
    const bool program = args.front() == "--help";
    EXPECT_EQ(run.out.find("Exit status:") != std::string::npos, program) << args.front();
    for (const char* word : {"REQUIRED", "Excludes", "Needs:", "destination "}) {
      EXPECT_EQ(run.out.find(word), std::string::npos) << args.front() << ": " << word;
    }
  }
  // The other program, `gux`, is held to the same width.
  const RunResult gux = run_program(GUX_BINARY_DIR "/gux", {"--help"}, dir_.path());
  EXPECT_EQ(gux.status, 0);
  for (const std::string& line : lines_of(gux.out)) EXPECT_LE(line.size(), 80u) << line;
}

TEST_F(GuxCalc, ACommandsUsageNamesItsRequiredOptions) {
  const RunResult run = calc({"sensitivity", "--help"});
  // The five required options are spelt out in the usage, which wraps to a second line; the others
  // are covered by `[options]`.
  EXPECT_EQ(run.out.rfind("Usage: gux-calc sensitivity --variable N --min A --max B --interval D\n"
                          "       --compare C [options] FILE\n",
                          0),
            0u)
      << run.out;
  EXPECT_NE(run.out.find("  --format csv|json       the rows as numbers instead of a layout"),
            std::string::npos)
      << run.out;
  // Descriptions start after 26 characters, and a wrapped one continues at that same indent.
  EXPECT_NE(run.out.find("change; not with --encoding,\n                          --layout\n"),
            std::string::npos)
      << run.out;
}

TEST_F(GuxCalc, AMissingLanguageNamesTheFoldersLookedInAndTheLanguagesThere) {
  const RunResult run = calc({"--lang", "qq", "ROAD.GUX"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  // The data folder is listed before the program's own. The path is made canonical because the
  // program prints it resolved, which differs when the temporary folder is reached through a link.
  const std::string first =
      "gux-calc: GUX.QQ: File not found (error 53)\nIt was looked for in:\n  " +
      fs::canonical(dir_.path()).string() + "\n  " GUX_BINARY_DIR "\n";
  EXPECT_EQ(run.err.rfind(first, 0), 0u) << run.err;
  // The shipped ones and the scratch folder's GUX.XX; not the help file.
  EXPECT_NE(run.err.find("\nLanguages found there: EN ES FR PT XX\n"), std::string::npos)
      << run.err;
}

TEST_F(GuxCalc, HelpPrintsTheUsageOnStandardOutput) {
  const RunResult run = calc({"--help"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out.rfind("Usage: gux-calc [--format text|csv|json] [--lang CODE] FILE\n", 0), 0u);
  EXPECT_EQ(run.err, "");
}

// `--version` wins over a file or a command before it: no results are printed, just the one line.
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
  // The same contents under another name, so the output must equal that for ROAD.GUX byte for
  // byte.
  write_bytes(dir_ / "--odd.GUX", file_bytes_);
  const RunResult run = calc({"--", "--odd.GUX"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, calc({"ROAD.GUX"}).out);
}

}  // namespace
}  // namespace gux::calc_test
