// gux-calc's standard streams as a shell may hand them over (closed, a directory on
// standard input) and its messages and lines when what they quote holds control bytes:
// each message says what is wrong, and nothing written to the user's terminal can
// retitle, clear or move about it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "apps/gux_calc_fixture.h"

namespace gux::calc_test {
namespace {

class GuxCalcStreams : public GuxCalc {
 protected:
  // Runs gux-calc with standard input opened from `input`, or closed without one;
  // standard output to out.txt, standard error to err.txt. The exit status, or -1.
  int run_with_input(const std::vector<std::string>& args, const std::optional<fs::path>& input) {
    const std::string out = (dir_ / "out.txt").string();
    const std::string err = (dir_ / "err.txt").string();
    const pid_t pid = ::fork();
    if (pid == 0) {
      const int out_fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      const int err_fd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (::chdir(dir_.c_str()) != 0 || out_fd < 0 || err_fd < 0 || ::dup2(out_fd, 1) < 0 ||
          ::dup2(err_fd, 2) < 0) {
        ::_exit(126);
      }
      if (input) {
        const int in_fd = ::open(input->c_str(), O_RDONLY);
        if (in_fd < 0 || ::dup2(in_fd, 0) < 0) ::_exit(126);
      } else {
        ::close(0);
      }
      std::vector<char*> argv{const_cast<char*>(kCalc.c_str())};
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      ::execv(kCalc.c_str(), argv.data());
      ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string out() const { return testing::read_bytes(dir_ / "out.txt"); }
  std::string err() const { return testing::read_bytes(dir_ / "err.txt"); }
};

struct InputCase {
  const char* name;
  std::vector<std::string> args;
  bool closed;  // standard input closed, else a directory
  std::string message;
};

void PrintTo(const InputCase& c, std::ostream* os) {
  *os << c.name;
}

class GuxCalcInput : public GuxCalcStreams, public ::testing::WithParamInterface<InputCase> {};

// A closed standard input is said to be so, also for the sections (whose spool file once
// took descriptor 0 and was read back empty: "no header line").
TEST_P(GuxCalcInput, StandardInputThatCannotBeReadIsNamedForWhatItIs) {
  const InputCase& c = GetParam();
  const fs::path folder = dir_ / "folder";
  fs::create_directory(folder);
  EXPECT_EQ(run_with_input(c.args, c.closed ? std::nullopt : std::optional(folder)), 1);
  EXPECT_EQ(err(), c.message);
  EXPECT_EQ(out(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, GuxCalcInput,
    ::testing::Values(
        InputCase{"ClosedDataSet", {"-"}, true, "gux-calc: standard input: not open (error 71)\n"},
        InputCase{"ClosedSections",
                  {"sections", "-", "ROAD.GUX"},
                  true,
                  "gux-calc: standard input: not open (error 71)\n"},
        InputCase{"DirectoryDataSet",
                  {"-"},
                  false,
                  "gux-calc: standard input: a directory, not a file (error 64)\n"},
        InputCase{"DirectorySections",
                  {"sections", "-", "ROAD.GUX"},
                  false,
                  "gux-calc: standard input: a directory, not a file (error 64)\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// The spool of standard input goes to the temporary folder: one that is not there is
// named, not standard input.
TEST_F(GuxCalcStreams, ATemporaryFolderThatIsNotThereIsNamed) {
  write_bytes(dir_ / "roads.csv", "id,V4\na,3\n");
  const char* before = std::getenv("TMPDIR");
  const std::optional<std::string> kept =
      before ? std::optional<std::string>(before) : std::nullopt;
  ::setenv("TMPDIR", "/nonexistent", 1);
  const int status = run_with_input({"sections", "-", "ROAD.GUX"}, dir_ / "roads.csv");
  if (kept) {
    ::setenv("TMPDIR", kept->c_str(), 1);
  } else {
    ::unsetenv("TMPDIR");
  }
  EXPECT_EQ(status, 1);
  EXPECT_EQ(err(), "gux-calc: temporary folder /nonexistent (TMPDIR): File not found (error 53)\n");
  EXPECT_EQ(out(), "");
}

// A sections file read from standard input is called so in the messages about its lines,
// as a data set read from it is.
TEST_F(GuxCalc, ASectionsFileFromStandardInputIsCalledSo) {
  write_bytes(dir_ / "roads.csv", "id,length,aadt.ROAD,V4\na,1,100,3\n");
  const std::string wrong = "id,length,aadt.ROAD,V4\na,1,100,x\n";
  const std::vector<std::vector<std::string>> cases = {
      {"sections", "-", "ROAD.GUX"},
      {"sections", "roads.csv", "--baseline", "-", "ROAD.GUX"},
      {"appraise", "--base", "-", "--alternative", "works=roads.csv", "--discount-rate", "0.1",
       "--years", "3", "ROAD.GUX"},
      {"appraise", "--base", "roads.csv", "--alternative", "works=-", "--discount-rate", "0.1",
       "--years", "3", "ROAD.GUX"},
  };
  for (const auto& args : cases) {
    const RunResult run = calc(args, wrong);
    EXPECT_EQ(run.status, 1) << args[2];
    EXPECT_EQ(run.err, "gux-calc: standard input line 2, column 4 (V4): \"x\" is not a number\n");
    EXPECT_EQ(run.out, "");
  }
}

TEST_F(GuxCalcStreams, AClosedStandardOutputIsSaidToBeSo) {
  const std::string err_path = (dir_ / "err.txt").string();
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int err_fd = ::open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (::chdir(dir_.c_str()) != 0 || err_fd < 0 || ::dup2(err_fd, 2) < 0) ::_exit(126);
    ::close(1);
    ::execl(kCalc.c_str(), kCalc.c_str(), "ROAD.GUX", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
  EXPECT_EQ(err(), "gux-calc: standard output: not open (error 71)\n");
}

// The bytes of a terminal's window title and screen clearing, in a file's cell and in a
// file's name: every message writes them escaped, as the JSON output does.
constexpr const char* kTitleAndClear = "\033]0;owned\007\033[2J";
constexpr const char* kEscaped = "\\u001b]0;owned\\u0007\\u001b[2J";

struct ControlCase {
  const char* name;
  std::vector<std::string> args;
  std::string input;
  std::string shows;  // a piece of the message
};

void PrintTo(const ControlCase& c, std::ostream* os) {
  *os << c.name;
}

class GuxCalcControlBytes : public GuxCalc, public ::testing::WithParamInterface<ControlCase> {};

TEST_P(GuxCalcControlBytes, MessagesEscapeThem) {
  const ControlCase& c = GetParam();
  const RunResult run = calc(c.args, c.input);
  EXPECT_NE(run.status, 0);
  EXPECT_NE(run.err.find(c.shows), std::string::npos) << run.err;
  for (const char byte : run.err) {
    EXPECT_TRUE(byte == '\n' || (static_cast<unsigned char>(byte) >= 0x20 && byte != 0x7f))
        << "a raw control byte " << int(byte) << " in " << run.err;
  }
  EXPECT_EQ(run.out, "");
}

INSTANTIATE_TEST_SUITE_P(
    Messages, GuxCalcControlBytes,
    ::testing::Values(ControlCase{"SectionsCell",
                                  {"sections", "-", "ROAD.GUX"},
                                  std::string("id,V4\na,") + kTitleAndClear + "3\n",
                                  std::string("\"") + kEscaped + "3\" is not a number\n"},
                      ControlCase{"DataFileName",
                                  {std::string("car") + kTitleAndClear + "\r.GUX"},
                                  "",
                                  std::string("gux-calc: car") + kEscaped +
                                      "\\r.GUX: File not found (error 53)\n"},
                      ControlCase{"NotACommand",
                                  {std::string("car") + kTitleAndClear},
                                  "",
                                  std::string("gux-calc: 'car") + kEscaped +
                                      "' is not a command, and there is no data file car" +
                                      kEscaped + ".GUX\nRun 'gux-calc --help' for usage.\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// Runs gux-calc with standard output on a terminal that passes bytes as they are (no CR
// added before a line end): what it shows.
std::string shown_on_a_terminal(const std::vector<std::string>& args, const fs::path& cwd) {
  int master = -1;
  int terminal = -1;
  struct termios raw {};
  cfmakeraw(&raw);
  if (openpty(&master, &terminal, nullptr, &raw, nullptr) != 0) {
    ADD_FAILURE() << "openpty";
    return {};
  }
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int null = ::open("/dev/null", O_RDWR);
    if (::chdir(cwd.c_str()) != 0 || null < 0 || ::dup2(terminal, 1) < 0 || ::dup2(null, 0) < 0 ||
        ::dup2(null, 2) < 0) {
      ::_exit(126);
    }
    std::vector<char*> argv{const_cast<char*>(kCalc.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(kCalc.c_str(), argv.data());
    ::_exit(127);
  }
  ::close(terminal);
  std::string shown;
  char buffer[4096];
  for (ssize_t n; (n = ::read(master, buffer, sizeof buffer)) > 0;) shown.append(buffer, size_t(n));
  ::close(master);
  int status = 0;
  ::waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << shown;
  return shown;
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size()) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// The cells of a sections file reach a terminal escaped as messages escape them, in csv
// and json lines; to a pipe (or a file) they go as they are.
TEST_F(GuxCalc, TheCellsOfTheLinesReachATerminalEscaped) {
  struct Cell {
    std::string raw;
    std::string escaped;
  };
  const std::vector<Cell> cells = {
      {std::string("a") + kTitleAndClear + "\rb", std::string("a") + kEscaped + "\\rb"},
      {"x\xc2\x9b"
       "2J\x7f",
       "x\\u009b2J\\u007f"},  // C1 CSI in UTF-8, DEL
      {"b\x9b", "b\\x9B"},    // a byte that is not UTF-8
  };
  write_bytes(dir_ / "roads.csv", "id,road,length,aadt.ROAD,V4\r\n\"" + cells[0].raw + "\"," +
                                      cells[1].raw + ",1,100,3\r\n" + cells[2].raw +
                                      ",x,2,50,4\r\n");
  const std::vector<std::string> appraise = {"appraise",
                                             "--base",
                                             "roads.csv",
                                             "--alternative",
                                             "works=roads.csv",
                                             "--discount-rate",
                                             "0.1",
                                             "--years",
                                             "3",
                                             "--keep",
                                             "road",
                                             "ROAD.GUX"};
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"sections", "--keep", "road", "roads.csv", "ROAD.GUX"},
        {"sections", "--format", "json", "--keep", "road", "roads.csv", "ROAD.GUX"},
        appraise}) {
    const RunResult piped = calc(args);
    ASSERT_EQ(piped.status, 0) << piped.err;
    std::string expected = piped.out;
    for (const Cell& cell : cells) expected = replaced(expected, cell.raw, cell.escaped);
    EXPECT_NE(piped.out, expected) << "the lines to a pipe carry the cells as they are";
    EXPECT_EQ(shown_on_a_terminal(args, dir_.path()), expected) << args[1];
  }
}

}  // namespace
}  // namespace gux::calc_test
