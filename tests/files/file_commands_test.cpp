#include "files/file_commands.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "files/existence_test.h"
#include "platform/colours.h"
#include "platform/failure.h"
#include "platform/memory_terminal.h"
#include "platform/screen.h"
#include "shell/error_handling.h"
#include "shell/main_loop.h"
#include "support/expected_screen.h"
#include "support/files_on_disk.h"
#include "support/scratch_directory.h"
#include "support/test_app.h"

namespace gux {
namespace {

namespace fs = std::filesystem;
using testing::names_in;
using testing::read_bytes;
using testing::write_bytes;

// A data set whose file bytes are worked out by hand below.
void fill_sample(DataSet& d) {
  d.title = "Road one  ";
  d.v.clear();
  d.v(1) = 0.5f;
  d.v(2) = -3.0f;
  d.v(3) = 1000000.0f;
  d.v(4) = -0.25f;
  d.v(13) = 4;
  d.v(99) = 1.5f;
  d.v(100) = 2;
  d.v(101) = 7;
  d.v(108) = 12.75f;
  d.chosen_class = 4;
}

std::string sample_bytes() {
  std::string b = "\"Road one  \"\r\n.5\r\n-3\r\n1000000\r\n-.25\r\n";
  for (int i = 5; i <= 108; ++i) {
    const char* value = i == 13    ? "4"
                        : i == 99  ? "1.5"
                        : i == 100 ? "2"
                        : i == 101 ? "7"
                        : i == 108 ? "12.75"
                                   : "0";
    b += std::string(value) + "\r\n";
  }
  return b;
}

// The commands on the in-memory terminal, run in a fresh temporary directory.
class FileCommands : public ::testing::Test {
 protected:
  // Runs a command and hands any Failure to the main error handling, as the main loop does.
  int run(void (*command)(App&)) {
    try {
      command(app);
      return 0;
    } catch (const Failure& f) {
      term.type("\r");
      main_error_handling(app, f);
      return f.code();
    }
  }

  testing::ScratchDirectory scratch_;
  MemoryTerminal term;
  Screen screen{term};
  App app{screen};
};

// ---- Save ----

TEST_F(FileCommands, SaveAsksForTheNameInThePromptArea) {
  term.type("\r");
  save_command(app);
  const Framebuffer& f = term.frame_at_key(0);
  const std::string question = "Data file to be saved (<Enter> to menu): ";
  EXPECT_EQ(f.text(21, 3, int(question.size())), question);
  EXPECT_EQ(f.at(21, 3), (Cell{'D', 14, 0, false}));
  EXPECT_EQ(f.text(22, 2, 1), " ");
  EXPECT_EQ(term.cursor_at_key(0).row, 22);
  EXPECT_EQ(term.cursor_at_key(0).col, 3);
}

TEST_F(FileCommands, SaveWithEnterAloneWritesNothing) {
  term.type("\r");
  EXPECT_EQ(run(save_command), 0);
  EXPECT_TRUE(names_in().empty());
  EXPECT_EQ(term.keys_left(), 0u);
}

TEST_F(FileCommands, SaveWritesTheTitleAndTheInputsOneALine) {
  fill_sample(app.data);
  term.type("road1\r");
  EXPECT_EQ(run(save_command), 0);
  EXPECT_EQ(read_bytes("road1.GUX"), sample_bytes());
  EXPECT_EQ(names_in(), (std::set<std::string>{"road1.GUX"}));
  EXPECT_EQ(term.beeps, 0);  // a new file: no Replace question
}

TEST_F(FileCommands, SaveAddsTheExtensionOnlyToANameWithoutADot) {
  fs::create_directory("sub");
  struct Case {
    const char* typed;
    const char* on_disk;
  };
  const Case cases[] = {
      {"road1", "road1.GUX"},         {"Road2", "Road2.GUX"}, {"road1.dat", "road1.dat"},
      {"road3.", "road3."},           {"./road4", "road4"},   {".\\road5", ".\\road5"},
      {"sub/road6", "sub/road6.GUX"},
  };
  for (const Case& c : cases) {
    term.type(std::string(c.typed) + "\r");
    EXPECT_EQ(run(save_command), 0) << c.typed;
    EXPECT_TRUE(fs::is_regular_file(c.on_disk)) << c.typed;
  }
  EXPECT_FALSE(fs::exists("road4.GUX"));
  EXPECT_FALSE(fs::exists(".\\road5.GUX"));
  EXPECT_FALSE(fs::exists("road3..GUX"));
}

TEST_F(FileCommands, ReplaceQuestionBeepsAndNamesTheFileInUpperCase) {
  write_bytes("road1.GUX", "old");
  term.type("road1\r").type("n\r");
  EXPECT_EQ(run(save_command), 0);
  EXPECT_EQ(term.beeps, 1);
  const Framebuffer& f = term.frame_at_key(6);  // the first key of the answer
  EXPECT_EQ(f.text(21, 2, 28), " Replace ROAD1.GUX? (Y/N)   ");
  EXPECT_EQ(f.at(21, 3).fg, 14);
  EXPECT_EQ(f.text(22, 2, 77), std::string(77, ' '));  // the prompt area was prepared again
  EXPECT_EQ(term.cursor_at_key(6).row, 21);
  EXPECT_EQ(term.cursor_at_key(6).col, 29);
}

TEST_F(FileCommands, OnlyYOrYAloneReplacesAnExistingFile) {
  struct Case {
    const char* answer;
    bool replaces;
  };
  const Case cases[] = {
      {"y", true},  {"Y", true},  {"  y", true}, {"yes", false}, {"", false},
      {"n", false}, {"N", false}, {"y ", false}, {"x", false},   {"YY", false},
  };
  fill_sample(app.data);
  const std::string old_bytes = "\"old\"\r\n1\r\n";
  for (const Case& c : cases) {
    write_bytes("road1.GUX", old_bytes);
    term.type("road1\r").type(std::string(c.answer) + "\r");
    EXPECT_EQ(run(save_command), 0) << c.answer;
    EXPECT_EQ(read_bytes("road1.GUX"), c.replaces ? sample_bytes() : old_bytes)
        << "answer '" << c.answer << "'";
    EXPECT_EQ(names_in(), (std::set<std::string>{"road1.GUX"})) << c.answer;
  }
}

// Writing keeps the exact name, and so does the question: road1.gux is another file, which
// the save of road1.GUX neither asks about nor touches.
TEST_F(FileCommands, SaveWritesTheExactNameWithoutAskingAboutOneThatDiffersOnlyInCase) {
  write_bytes("road1.gux", "\"old\"\r\n");
  fill_sample(app.data);
  term.type("road1\r");
  EXPECT_EQ(run(save_command), 0);
  EXPECT_EQ(term.beeps, 0);
  EXPECT_EQ(term.keys_left(), 0u);
  EXPECT_EQ(read_bytes("road1.GUX"), sample_bytes());
  EXPECT_EQ(read_bytes("road1.gux"), "\"old\"\r\n");
  EXPECT_EQ(names_in(), (std::set<std::string>{"road1.GUX", "road1.gux"}));
}

// The Replace question names the file that will be written: with road1.GUX and ROAD1.GUX
// both there, the save of road1 writes road1.GUX and asks about it by that name; with no
// other, in upper case as ever. Before, it asked "Replace ROAD1.GUX?" and wrote road1.GUX.
TEST_F(FileCommands, ReplaceQuestionNamesTheFileThatWillBeWritten) {
  struct Case {
    const char* name;
    std::vector<std::string> present;
    const char* question;
  };
  const Case cases[] = {
      {"AloneInUpperCase", {"road1.GUX"}, "Replace ROAD1.GUX? (Y/N) "},
      {"ExactBesideItsUpperCase", {"road1.GUX", "ROAD1.GUX"}, "Replace road1.GUX? (Y/N) "},
      {"ExactBesideAnotherCase", {"road1.GUX", "Road1.gux"}, "Replace road1.GUX? (Y/N) "},
  };
  for (const Case& c : cases) {
    for (const std::string& name : c.present) write_bytes(name, "\"old\"\r\n");
    term.type("road1\r").type("n\r");
    EXPECT_EQ(run(save_command), 0) << c.name;
    EXPECT_EQ(term.frame_at_key(term.keys_read() - 2).text(21, 3, 25), c.question) << c.name;
    for (const std::string& name : c.present) fs::remove(name);
  }
}

// A symbolic link to nothing is a name in use: the save asks the Replace question naming
// the link, and writes through it, the link kept. Before, it replaced the link with a
// plain file without asking.
TEST_F(FileCommands, SaveToALinkToNothingAsksAndWritesThroughTheLink) {
  fs::create_symlink("target.GUX", "road1.GUX");
  fill_sample(app.data);
  term.type("road1\r").type("y\r");
  EXPECT_EQ(run(save_command), 0);
  EXPECT_EQ(term.beeps, 1);
  EXPECT_EQ(term.frame_at_key(term.keys_read() - 2).text(21, 3, 25), "Replace ROAD1.GUX? (Y/N) ");
  EXPECT_TRUE(fs::is_symlink("road1.GUX"));
  EXPECT_EQ(read_bytes("target.GUX"), sample_bytes());
}

// A named pipe whose reader never reads keeps the save waiting: the wait notice shows, and
// Esc stops the save, which is "Device unavailable" (68), the notice gone from behind the
// error screen. Before, the program froze for good.
TEST_F(FileCommands, SaveToAPipeThatIsNotReadWaitsUntilEsc) {
  ASSERT_EQ(::mkfifo("pipe.GUX", 0644), 0);
  const int reader = ::open("pipe.GUX", O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  {
    // The pipe is full already: its reader has read nothing of what came before.
    const int writer = ::open("pipe.GUX", O_WRONLY | O_NONBLOCK);
    ASSERT_GE(writer, 0);
    const std::string block(4096, 'x');
    while (::write(writer, block.data(), block.size()) > 0) {
    }
    ::close(writer);
  }
  fill_sample(app.data);
  term.type("pipe\r").type("y\r").press(Key::chr(ascii::kEsc)).type("\r");
  EXPECT_EQ(run(save_command), 68);
  ::close(reader);
  const Framebuffer& waiting = term.frame_at_key(term.keys_read() - 2);
  EXPECT_EQ(waiting.text(15, 20, 36), "  Waiting for the file or device... ");
  EXPECT_EQ(waiting.text(16, 20, 36), "  Press <Esc> to stop it.           ");
  const Framebuffer& error = term.frame_at_key(term.keys_read() - 1);
  EXPECT_EQ(error.text(21, 3, 30), "  Error --> Device unavailable");
  EXPECT_EQ(error.text(15, 20, 36), std::string(36, ' '));
  EXPECT_TRUE(fs::is_fifo("pipe.GUX"));
}

// A name longer than the system allows is refused, never cut to one it allows: before, the
// line kept 255 letters and the save wrote a file of that name.
TEST_F(FileCommands, SaveOfANameLongerThanTheSystemAllowsIsABadFileName) {
  fill_sample(app.data);
  term.type(std::string(300, 'a') + ".dat\r");
  EXPECT_EQ(run(save_command), 64);
  EXPECT_EQ(screen.frame().text(21, 3, 26), "  Error --> Bad file name.");
  EXPECT_TRUE(names_in().empty());
}

// A folder is not a name to save under: before, the save wrote the hidden file .GUX in it.
TEST_F(FileCommands, SaveOfAFolderNameIsABadFileName) {
  fill_sample(app.data);
  fs::create_directory("data");
  term.type("data/\r");
  EXPECT_EQ(run(save_command), 64);
  EXPECT_EQ(screen.frame().text(21, 3, 26), "  Error --> Bad file name.");
  EXPECT_TRUE(fs::is_empty("data"));
}

TEST_F(FileCommands, SaveIntoAMissingDirectoryFailsWithFileNotFound) {
  term.type("nodir/road1\r");
  EXPECT_EQ(run(save_command), 53);
  EXPECT_TRUE(names_in().empty());
  EXPECT_EQ(screen.frame().text(21, 3, 26), "  Error --> File not found");
  EXPECT_EQ(term.beeps, 1);
}

TEST_F(FileCommands, SaveOverADirectoryFailsAndLeavesItAlone) {
  fs::create_directory("keep.GUX");
  write_bytes("keep.GUX/inside", "x");
  term.type("keep\r");
  EXPECT_NE(run(save_command), 0);
  EXPECT_EQ(term.beeps, 1);  // the error beep only: a directory is not a file to replace
  EXPECT_EQ(read_bytes("keep.GUX/inside"), "x");
  EXPECT_EQ(names_in(), (std::set<std::string>{"keep.GUX"}));
}

// Lowers the file-size limit for the life of the object, so writes past it fail as on a
// full disk; the limit and the signal it would raise are put back afterwards.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    old_handler_ = ::signal(SIGXFSZ, SIG_IGN);
    rlimit lowered = saved_;
    lowered.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &lowered);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    ::signal(SIGXFSZ, old_handler_);
  }

 private:
  rlimit saved_{};
  void (*old_handler_)(int);
};

TEST_F(FileCommands, FailedSaveKeepsTheOldFileByteForByte) {
  const std::string old_bytes = "\"old title\"\r\n1\r\n2\r\n";
  write_bytes("road1.GUX", old_bytes);
  fill_sample(app.data);
  term.type("road1\r").type("y\r");
  int code;
  {
    FileSizeLimit limit(64);
    try {
      save_command(app);
      code = 0;
    } catch (const Failure& f) {
      code = f.code();
    }
  }
  EXPECT_EQ(code, 61);
  EXPECT_EQ(read_bytes("road1.GUX"), old_bytes);
  EXPECT_EQ(names_in(), (std::set<std::string>{"road1.GUX"}));  // no temporary left
}

// A file the user may write, in a directory the user may not: it is saved in place, where a
// replacement by rename cannot be made. Run as an ordinary user, since root may write anything.
TEST_F(FileCommands, SaveOverAWritableFileInADirectoryThatMayNotBeWrittenSavesIt) {
  write_bytes("road1.GUX", "\"old title\"\r\n1\r\n2\r\n");
  ASSERT_EQ(::chmod("road1.GUX", 0666), 0);
  ASSERT_EQ(::chmod(".", 0555), 0);
  fill_sample(app.data);
  term.type("road1\r").type("y\r");

  const int code = testing::run_in_child([&] { return run(save_command); }, true);
  ::chmod(".", 0700);

  EXPECT_EQ(code, 0);
  EXPECT_EQ(read_bytes("road1.GUX"), sample_bytes());
  EXPECT_EQ(names_in(), (std::set<std::string>{"road1.GUX"}));
}

// A named pipe or a device is written where it stands, never replaced by a plain file; a
// pipe that nobody reads is a device that is not available.
TEST_F(FileCommands, SaveToANamedPipeLeavesThePipeAndReportsDeviceUnavailable) {
  ASSERT_EQ(::mkfifo("pipe.GUX", 0644), 0);
  fill_sample(app.data);
  term.type("pipe\r").type("y\r");
  EXPECT_EQ(run(save_command), 68);
  EXPECT_EQ(term.beeps, 2);  // the Replace question, then the error
  EXPECT_EQ(screen.frame().text(21, 3, 30), "  Error --> Device unavailable");
  EXPECT_TRUE(fs::is_fifo("pipe.GUX"));
  EXPECT_EQ(names_in(), (std::set<std::string>{"pipe.GUX"}));
}

// Blanks typed after a name are not part of it, as they never were of a file name.
TEST_F(FileCommands, BlanksAfterTheTypedNameAreDropped) {
  fill_sample(app.data);
  term.type("road1   \r");
  EXPECT_EQ(run(save_command), 0);
  EXPECT_EQ(names_in(), (std::set<std::string>{"road1.GUX"}));

  term.type("road1 \r").type("y\r");
  EXPECT_EQ(run(save_command), 0);
  EXPECT_EQ(term.frame_at_key(term.keys_read() - 2).text(21, 3, 25), "Replace ROAD1.GUX? (Y/N) ");

  app.data.clear();
  term.type("road1  \r");
  EXPECT_EQ(run(load_command), 0);
  EXPECT_EQ(app.data.title, "Road one  ");
}

// ---- Load ----

TEST_F(FileCommands, LoadAsksForTheNameInThePromptArea) {
  term.type("\r");
  const DataSet before = app.data;
  load_command(app);
  const std::string question = "Data file to be loaded (<Enter> to menu): ";
  EXPECT_EQ(term.frame_at_key(0).text(21, 3, int(question.size())), question);
  EXPECT_EQ(term.cursor_at_key(0).row, 22);
  EXPECT_EQ(term.cursor_at_key(0).col, 3);
  EXPECT_EQ(app.data.title, before.title);
}

TEST_F(FileCommands, SaveClearLoadGivesBackTitleInputsAndVehicleClass) {
  fill_sample(app.data);
  app.data.r(5) = 123;  // results are not in the file and stay as they are
  const DataSet saved = app.data;
  term.type("trip\r");
  ASSERT_EQ(run(save_command), 0);

  app.data.title.clear();
  app.data.v.clear();
  app.data.chosen_class = 0;
  term.type("trip\r");
  ASSERT_EQ(run(load_command), 0);
  EXPECT_EQ(app.data.title, saved.title);
  EXPECT_EQ(app.data.v, saved.v);
  EXPECT_EQ(app.data.chosen_class, 4);
  EXPECT_EQ(app.data.r(5), 123);
}

TEST_F(FileCommands, LoadOpensTheNameWithTheExtensionRule) {
  write_bytes("road1.GUX", sample_bytes());
  write_bytes("road1", "\"wrong\"\r\n");
  std::string other = sample_bytes();
  other.replace(0, 12, "\"other one \"");
  write_bytes("road1.dat", other);
  struct Case {
    const char* typed;
    const char* title;
  };
  const Case cases[] = {{"road1", "Road one  "}, {"road1.dat", "other one "}};
  for (const Case& c : cases) {
    app.data.title.clear();
    term.type(std::string(c.typed) + "\r");
    EXPECT_EQ(run(load_command), 0) << c.typed;
    EXPECT_EQ(app.data.title, c.title) << c.typed;
  }
}

TEST_F(FileCommands, FailedLoadShowsTheErrorAndKeepsTheDataSet) {
  std::string short_file = "\"short\"\r\n";
  for (int i = 1; i <= 50; ++i) short_file += "9\r\n";
  std::string not_numbers = "\"words\"\r\n1\r\nabc\r\n";
  for (int i = 3; i <= 108; ++i) not_numbers += "9\r\n";
  write_bytes("short.GUX", short_file);
  write_bytes("words.GUX", not_numbers);
  struct Case {
    const char* typed;
    int code;
    const char* message;
  };
  const Case cases[] = {
      {"missing", 53, "  Error --> File not found"},
      {"short", 62, "  Error --> Input past end of file"},
      {"words", 13, "  Error --> Type mismatch"},
  };
  for (const Case& c : cases) {
    fill_sample(app.data);
    const DataSet before = app.data;
    term.type(std::string(c.typed) + "\r");
    EXPECT_EQ(run(load_command), c.code) << c.typed;
    EXPECT_EQ(app.data.title, before.title) << c.typed;
    EXPECT_EQ(app.data.v, before.v) << c.typed;
    EXPECT_EQ(app.data.chosen_class, before.chosen_class) << c.typed;
    const std::string message = c.message;
    EXPECT_EQ(screen.frame().text(21, 3, int(message.size()) + 22),
              message + ".   Error number    " + std::to_string(c.code))
        << c.typed;
  }
}

// A file that is there but may not be read is an access error, 75, which the error screen
// names in words of its own (70 would speak of writing); before, by number alone.
TEST_F(FileCommands, LoadOfAFileThatMayNotBeReadIsCode75) {
  write_bytes("locked.GUX", "\"locked\"\r\n");
  fs::permissions("locked.GUX", fs::perms::owner_write);
  fs::permissions(".", fs::perms::others_exec, fs::perm_options::add);
  fill_sample(app.data);
  const DataSet before = app.data;
  term.type("locked\r");
  // As an ordinary user, whom the mode keeps from reading it.
  const int code = testing::run_in_child(
      [&] {
        const int failure = run(load_command);
        if (!(app.data.v == before.v)) return 1;
        return screen.frame().text(21, 3, 47) == "  Error --> Access denied.   Error number    75"
                   ? failure
                   : 2;
      },
      true);
  EXPECT_EQ(code, 75);
}

// Through the main loop: the menu's L, a missing name, the error screen, then Quit.
TEST_F(FileCommands, LoadOfAMissingFileShowsFileNotFoundAndTheMainScreenComesBack) {
  testing::TestApp t;
  fill_sample(t.app.data);
  const DataSet before = t.app.data;
  CommandTable commands;
  add_shell_commands(commands);
  add_file_commands(commands);
  t.term.type("L").type("nowhere\r").type("x\r").type("Q").type("y\r");
  run_main_loop(t.app, commands);
  EXPECT_EQ(t.term.keys_left(), 0u);
  EXPECT_EQ(t.term.beeps, 1);
  // The error screen as the Enter that ends it was read (keys: L, 7 letters, Enter, x).
  const Framebuffer& error = t.term.frame_at_key(10);
  EXPECT_EQ(error.text(21, 3, 48), "  Error --> File not found.   Error number    53");
  EXPECT_EQ(error.text(22, 20, 28), " Press <Enter> to continue x");
  // Then the main menu again, its box drawn over the prompt area.
  const Framebuffer& menu = t.term.frame_at_key(11);
  EXPECT_EQ(menu.at(21, 1).ch, 186);
  EXPECT_EQ(menu.text(21, 4, 6), " Data ");
  EXPECT_EQ(menu.text(21, 3, 48).find("Error"), std::string::npos);
  EXPECT_EQ(t.app.data.title, before.title);
  EXPECT_EQ(t.app.data.v, before.v);
}

// Names written on a system that ignored letter case: Load of road1 opens road1.GUX, and
// when only road1.gux is there it is the file; two such names leave the exact name alone.
TEST_F(FileCommands, LoadTakesTheOneFileWhoseNameDiffersOnlyInCase) {
  write_bytes("road1.gux", sample_bytes());
  term.type("road1\r");
  EXPECT_EQ(run(load_command), 0);
  EXPECT_EQ(app.data.title, "Road one  ");
  EXPECT_EQ(app.data.chosen_class, 4);

  write_bytes("ROAD1.GUX.", "x");  // not a candidate: another name
  write_bytes("Road1.Gux", "\"other\"\r\n");
  app.data.title = "kept";
  term.type("road1\r");
  EXPECT_EQ(run(load_command), 53);
  EXPECT_EQ(screen.frame().text(21, 3, 26), "  Error --> File not found");
  EXPECT_EQ(app.data.title, "kept");
}

TEST_F(FileCommands, LoadOfANamedPipeWithoutWriterEndsAtOnceAndKeepsTheDataSet) {
  ASSERT_EQ(::mkfifo("pipe.GUX", 0644), 0);
  fill_sample(app.data);
  const DataSet before = app.data;
  term.type("pipe\r");
  EXPECT_EQ(run(load_command), 62);
  EXPECT_EQ(app.data.title, before.title);
  EXPECT_EQ(app.data.v, before.v);
  EXPECT_TRUE(fs::is_fifo("pipe.GUX"));
}

// ---- Existence test ----

TEST_F(FileCommands, ExistenceTestSetsTheFlagAndNeverFails) {
  write_bytes("here.GUX", "x");
  write_bytes("twice.gux", "x");
  write_bytes("Twice.gux", "x");
  fs::create_directory("adir");
  struct Case {
    std::string name;
    char flag;
  };
  // clang-format off
  const Case cases[] = {
      {"here.GUX", 'Y'},
      {"./here.GUX", 'Y'},
      {"HERE.GUX", 'N'},  // another name: a file to be written has its exact name
      {"TWICE.GUX", 'N'},
      {"Twice.gux", 'Y'},
      {"gone.GUX", 'N'},
      {"adir", 'N'},
      {"nodir/x.GUX", 'N'},
      {std::string(5000, 'a'), 'N'},
      {"", 'N'},
      {"pipe.GUX", 'Y'},  // answered at once, without waiting for a writer
  };
  // clang-format on
  ASSERT_EQ(::mkfifo("pipe.GUX", 0644), 0);
  for (const Case& c : cases) {
    EXPECT_EQ(existence_test(c.name), c.flag == 'Y') << c.name.substr(0, 20);
  }
}

// ---- Files ----

// A modification time given in local time.
std::time_t local_time(int year, int month, int day, int hour, int minute) {
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_isdst = -1;
  return std::mktime(&tm);
}

void set_time(const char* name, std::time_t t) {
  struct timespec times[2] = {{t, 0}, {t, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, name, times, 0), 0) << name;
}

class FilesListing : public FileCommands {
 protected:
  void SetUp() override {
    FileCommands::SetUp();
    write_bytes("ROAD1.GUX", std::string(10, 'x'));
    write_bytes("road2.gux", std::string(250, 'x'));
    write_bytes("notes.txt", "abc");
    write_bytes("README", "");
    fs::create_directory("sub");
    set_time("ROAD1.GUX", local_time(2021, 3, 4, 5, 6));
    set_time("road2.gux", local_time(1999, 12, 31, 23, 59));
    set_time("notes.txt", local_time(2000, 1, 1, 0, 0));
    set_time("README", local_time(2010, 7, 15, 12, 30));
    set_time("sub", local_time(2022, 11, 2, 8, 0));
  }
  // The screen as it stood when the final " Press <Enter> to continue " waited.
  const Framebuffer& final_screen() { return term.frame_at_key(term.keys_read() - 1); }
  std::string heading() const { return " Directory of " + fs::current_path().string(); }
};

TEST_F(FilesListing, APatternListsTheMatchingFilesWithSizesDatesAndTotal) {
  term.type("*.GUX\r").type("q");
  files_command(app);
  EXPECT_EQ(term.keys_left(), 0u);
  testing::ExpectedScreen e(testing::kWhiteOnBlack);
  e.put(1, 1, heading(), colour::kWhite, colour::kBlack);
  e.put(3, 1, "ROAD1.GUX                                 10  2021-03-04  05:06", colour::kWhite,
        colour::kBlack);
  e.put(4, 1, "road2.gux                                250  1999-12-31  23:59", colour::kWhite,
        colour::kBlack);
  e.put(6, 1, "    2 file(s)  260 bytes", colour::kWhite, colour::kBlack);
  e.put(23, 25, " Press <Enter> to continue ", colour::kBlack, colour::kWhite);
  EXPECT_TRUE(testing::same_screen(e.frame, final_screen()));
  EXPECT_EQ(screen.fg(), 15);
  EXPECT_EQ(screen.bg(), 0);
}

TEST_F(FilesListing, BlanksAfterTheSpecificationAreDropped) {
  term.type("*.GUX  \r").type("q");
  files_command(app);
  EXPECT_EQ(final_screen().text(3, 1, 10), "ROAD1.GUX ");
  EXPECT_EQ(final_screen().text(6, 1, 25), "    2 file(s)  260 bytes ");
}

TEST_F(FilesListing, TheQuestionIsAskedInThePromptArea) {
  term.type("\r").type("q");
  files_command(app);
  const std::string question = "Enter filespec (i.e., a:\\, c:\\gux\\, b:\\*.*, *.gux): ";
  EXPECT_EQ(term.frame_at_key(0).text(21, 3, int(question.size())), question);
  EXPECT_EQ(term.frame_at_key(0).at(21, 3).fg, 14);
  EXPECT_EQ(term.cursor_at_key(0).row, 22);
  EXPECT_EQ(term.cursor_at_key(0).col, 3);
}

TEST_F(FilesListing, EnterAloneListsEveryEntryDirectoriesMarked) {
  term.type("\r").type(" ");
  files_command(app);
  const Framebuffer& f = final_screen();
  EXPECT_EQ(f.text(1), heading() + std::string(80 - heading().size(), ' '));
  EXPECT_EQ(f.text(3, 1, 63), "notes.txt                                  3  2000-01-01  00:00");
  EXPECT_EQ(f.text(4, 1, 63), "README                                     0  2010-07-15  12:30");
  EXPECT_EQ(f.text(5, 1, 9), "ROAD1.GUX");
  EXPECT_EQ(f.text(6, 1, 9), "road2.gux");
  EXPECT_EQ(f.text(7, 1, 63), "sub                                    <DIR>  2022-11-02  08:00");
  EXPECT_EQ(f.text(8), std::string(80, ' '));
  EXPECT_EQ(f.text(9, 1, 25), "    4 file(s)  263 bytes ");
}

TEST_F(FilesListing, ASpecificationThatMatchesNothingSaysFileNotFound) {
  const char* specs[] = {"*.dat", "nodir\\*.*", "*.gux; touch pwned", "$(touch pwned)",
                         "x | touch pwned"};
  for (const char* spec : specs) {
    term.type(std::string(spec) + "\r").type("q");
    files_command(app);
    const Framebuffer& f = final_screen();
    EXPECT_EQ(f.text(3, 1, 15), "File not found ") << spec;
    EXPECT_EQ(f.text(5), std::string(80, ' ')) << spec;
  }
  EXPECT_FALSE(fs::exists("pwned"));
}

TEST_F(FilesListing, ADirectoryGivenWithBackslashesListsItsFiles) {
  write_bytes("sub/inner.gux", "12345");
  set_time("sub/inner.gux", local_time(2023, 1, 2, 3, 4));
  term.type("sub\\\r").type("q");
  files_command(app);
  const Framebuffer& f = final_screen();
  EXPECT_EQ(f.text(1, 1, int(heading().size()) + 4), heading() + "/sub");
  EXPECT_EQ(f.text(3, 1, 63), "inner.gux                                  5  2023-01-02  03:04");
  EXPECT_EQ(f.text(5, 1, 23), "    1 file(s)  5 bytes ");
}

// f00, f01 ... f99.
std::string file_number(int i) {
  return "f" + std::string(1, char('0' + i / 10)) + char('0' + i % 10);
}

// Paging: 22 listing rows a screen, a pause with a key between screens, none after the last.
TEST_F(FileCommands, TheListingPausesAfterEachScreenful) {
  struct Case {
    int files;
    std::vector<std::string> page_starts;  // what row 1 shows on every screen
  };
  const Case cases[] = {
      {18, {" Directory"}},                    // 2 + 18 + 2 lines fill one screen exactly
      {19, {" Directory", "    19 file(s)"}},  // the summary alone moves on
      {45, {" Directory", "f20", "f42"}},
  };
  for (const Case& c : cases) {
    for (const std::string& old : names_in()) fs::remove(old);
    for (int i = 0; i < c.files; ++i) write_bytes(file_number(i), "");
    MemoryTerminal t;
    Screen s(t);
    App a(s);
    t.type("*\r");
    for (std::size_t p = 0; p < c.page_starts.size(); ++p) t.type("k");
    files_command(a);
    ASSERT_EQ(t.keys_left(), 0u) << c.files;
    ASSERT_EQ(t.keys_read(), 2 + c.page_starts.size()) << c.files;
    int next_file = 0;
    for (std::size_t p = 0; p < c.page_starts.size(); ++p) {
      const Framebuffer& f = t.frame_at_key(2 + p);
      const bool last = p + 1 == c.page_starts.size();
      EXPECT_EQ(f.text(1, 1, int(c.page_starts[p].size())), c.page_starts[p])
          << c.files << " page " << p;
      EXPECT_EQ(f.text(24, 1, 31), last ? std::string(31, ' ') : "Press any key to continue . . .")
          << c.files << " page " << p;
      EXPECT_EQ(f.text(23, 25, 27), last ? " Press <Enter> to continue " : std::string(27, ' '))
          << c.files << " page " << p;
      // Every file appears once, in order, across the screens.
      for (int row = 1; row <= 22; ++row) {
        if (f.text(row, 1, 4) == file_number(next_file) + " ") ++next_file;
      }
    }
    EXPECT_EQ(next_file, c.files);
  }
}

}  // namespace
}  // namespace gux
