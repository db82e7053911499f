#include "output/destination_menu.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "support/expected_screen.h"
#include "support/files_on_disk.h"
#include "support/printed_case_name.h"
#include "support/scratch_directory.h"
#include "support/test_app.h"

namespace gux {
namespace {

namespace fs = std::filesystem;
using testing::ExpectedScreen;
using testing::kWhiteOnBlack;
using testing::same_rows;

// Runs each test in an empty directory of its own.
class DestinationMenu : public ::testing::Test {
 protected:
  testing::ScratchDirectory scratch_;
  testing::TestApp t;
};

TEST_F(DestinationMenu, ShowsTheOptionsUnderTheRedCaptionRuleAndAsksInYellowOnRow14) {
  t.term.type("0\r");
  const Destination chosen = destination_menu(t.app);

  ExpectedScreen want(kWhiteOnBlack);
  want.caption_rule(" Destination ");
  want.put(4, 1, "Your options are:", 15, 0);
  want.put(6, 1, "    1) Display the table", 15, 0);
  want.put(7, 1, "    2) Print the table", 15, 0);
  want.put(8, 1, "    3) Save the table (ASCII text file)", 15, 0);
  want.put(9, 1, "    4) Save the table (delimited ASCII format)", 15, 0);
  want.put(11, 1, "    0) Return to the Main Menu", 15, 0);
  want.put(14, 1, "Enter your selection: ", 14, 0);
  EXPECT_TRUE(same_rows(want.frame, t.term.frame_at_key(0)));
  // The answer is echoed in yellow after the prompt.
  EXPECT_EQ(t.term.frame_at_key(1).at(14, 23), (Cell{'0', 14, 0, false}));
  EXPECT_EQ(chosen.code, 0);
}

struct AnswerCase {
  const char* answer;
  int code;
  bool working;  // the Working notice is left on the screen
};

// Shown in the test names instead of the case's bytes.
void PrintTo(const AnswerCase& c, std::ostream* os) {
  *os << "answer=" << ::testing::PrintToString(std::string(c.answer)) << " "
      << "code=" << c.code << " "
      << "working=" << c.working;
}

class DestinationAnswers : public DestinationMenu,
                           public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(DestinationAnswers, GiveTheCodeAndNoFileName) {
  const AnswerCase& c = GetParam();
  t.term.type(c.answer).enter();
  const Destination chosen = destination_menu(t.app);
  EXPECT_EQ(chosen.code, c.code);
  EXPECT_EQ(chosen.file_name, "");
  EXPECT_EQ(t.app.screen.frame().text(11, 20, 36) == "  Working... Just a moment, please. ",
            c.working);
  EXPECT_EQ(t.term.keys_left(), 0u);
  EXPECT_EQ(t.app.shell.error_policy, ErrorPolicy::kMain);  // no file: nothing armed
}

INSTANTIATE_TEST_SUITE_P(Codes, DestinationAnswers,
                         ::testing::Values(AnswerCase{"1", 1, false}, AnswerCase{"2", 2, true},
                                           AnswerCase{"0", 0, false}, AnswerCase{"5", 0, false},
                                           AnswerCase{"1.5", 0, false}, AnswerCase{"-1", 0, false},
                                           AnswerCase{"abc", 0, false}, AnswerCase{"", 0, false},
                                           AnswerCase{"2abc", 2, true}),
                         gux_test::PrintedCaseName());

struct FileCase {
  const char* answer;
  const char* prompt;
};

// Shown in the test names instead of the case's bytes.
void PrintTo(const FileCase& c, std::ostream* os) {
  *os << "answer=" << ::testing::PrintToString(std::string(c.answer)) << " "
      << "prompt=" << ::testing::PrintToString(std::string(c.prompt));
}

class FileDestinations : public DestinationMenu, public ::testing::WithParamInterface<FileCase> {};

TEST_P(FileDestinations, AskForTheNameTwoRowsBelowAndArmTheContinuingHandling) {
  const FileCase& c = GetParam();
  t.term.type(c.answer).enter().type("out.txt").enter();
  const Destination chosen = destination_menu(t.app);
  const Framebuffer& asked = t.term.frame_at_key(std::string(c.answer).size() + 1);
  EXPECT_EQ(asked.text(16, 1, int(std::string(c.prompt).size())), c.prompt);
  EXPECT_EQ(asked.at(16, 1).fg, 15);
  EXPECT_EQ(chosen.file_name, "out.txt");
  EXPECT_EQ(chosen.code, std::stoi(c.answer));
  EXPECT_EQ(t.app.shell.error_policy, ErrorPolicy::kContinuing);
  EXPECT_EQ(t.app.screen.frame().text(11, 20, 36), "  Working... Just a moment, please. ");
  EXPECT_EQ(t.term.beeps, 0);
  EXPECT_FALSE(fs::exists("out.txt"));  // the menu only chooses; the table writes
}

INSTANTIATE_TEST_SUITE_P(
    Codes, FileDestinations,
    ::testing::Values(FileCase{"3", "Table to be saved (ASCII text file): "},
                      FileCase{"4", "Table to be saved (delimited ASCII format): "},
                      FileCase{"99", "Table to be saved (delimited ASCII format): "}),
    gux_test::PrintedCaseName());

// Enter alone (or only blanks) at the file prompt: the menu again, nothing tried, no error
// screen and the continuing handling not armed; the next answer is read as usual.
TEST_P(FileDestinations, AnEmptyNameShowsTheMenuAgain) {
  const FileCase& c = GetParam();
  for (const char* empty : {"", "   "}) {
    t.term.type(c.answer).enter().type(empty).enter().type("0").enter();
    const size_t first_key = t.term.keys_read();
    const Destination chosen = destination_menu(t.app);
    EXPECT_EQ(chosen.code, 0) << c.answer;
    EXPECT_EQ(chosen.file_name, "") << c.answer;
    EXPECT_EQ(t.app.shell.error_policy, ErrorPolicy::kMain) << c.answer;
    EXPECT_EQ(t.term.beeps, 0);
    EXPECT_EQ(t.term.keys_left(), 0u);
    // The menu as it stood when the 0 was typed, its prompt words kept.
    const Framebuffer& again = t.term.frame_at_key(t.term.keys_read() - 2);
    EXPECT_EQ(again.text(1, 3, 15), "\xB3 Destination \xB3");
    EXPECT_EQ(again.text(14, 1, 22), "Enter your selection: ");
    EXPECT_EQ(again.text(16), std::string(80, ' '));
    EXPECT_EQ(t.term.frame_at_key(first_key + std::string(c.answer).size() + 1)
                  .text(16, 1, int(std::string(c.prompt).size())),
              c.prompt);
  }
}

TEST_F(DestinationMenu, AnExistingFileIsReplacedOnlyForYOrY) {
  for (const char* answer : {"n", "", "yes", "Y", "y"}) {
    { std::ofstream("old.txt") << "keep"; }
    t.term.type("3\rold.txt\r").type(answer).enter();
    const int beeps = t.term.beeps;
    const Destination chosen = destination_menu(t.app);
    const bool yes = std::string(answer) == "Y" || std::string(answer) == "y";
    EXPECT_EQ(chosen.code, yes ? 3 : 0) << answer;
    EXPECT_EQ(chosen.file_name, yes ? "old.txt" : "") << answer;
    EXPECT_EQ(t.term.beeps, beeps + 1);  // the question was asked
  }
  // The question, as it stood when its answer was read: an empty row, then on row 18.
  EXPECT_EQ(t.term.frame_at_key(11).text(18, 1, 25), "Replace OLD.TXT? (Y/N)  n");
  std::ifstream in("old.txt");
  std::string kept;
  std::getline(in, kept);
  EXPECT_EQ(kept, "keep");
}

// The name typed is the file written, and the question is about that file alone: blanks
// after it are dropped, a name too long for the system is kept whole (the table's opening
// then refuses it), and a file of the same name in other letter case is another file.
TEST_F(DestinationMenu, TheTypedNameIsTheFileToBeWrittenAndAskedAbout) {
  { std::ofstream("case1.txt") << "keep"; }
  struct Case {
    std::string typed;
    std::string device;
    char exists;
  };
  const std::string long_name = std::string(300, 'a') + ".txt";
  const Case cases[] = {
      {"CASE1.TXT", "CASE1.TXT", 'N'}, {"case1.txt", "case1.txt", 'Y'},
      {"out.txt   ", "out.txt", 'N'},  {"case1.txt  ", "case1.txt", 'Y'},
      {long_name, long_name, 'N'},
  };
  for (const Case& c : cases) {
    // The answer y only where the question is to come: a question more runs out of keys.
    // The menu only chooses, so a yes replaces nothing yet.
    t.term.type("3\r").type(c.typed).enter();
    if (c.exists == 'Y') t.term.type("y\r");
    const int beeps = t.term.beeps;
    const Destination chosen = destination_menu(t.app);
    EXPECT_EQ(chosen.code, 3) << c.typed.substr(0, 20);
    EXPECT_EQ(chosen.file_name, c.device) << c.typed.substr(0, 20);
    EXPECT_EQ(t.term.beeps, beeps + (c.exists == 'Y')) << c.typed.substr(0, 20);
    EXPECT_EQ(t.term.keys_left(), 0u) << c.typed.substr(0, 20);
  }
  EXPECT_EQ(testing::names_in(), std::set<std::string>{"case1.txt"});
}

// A file the user may write but not read exists: the question is asked before it is
// replaced. Asked as an ordinary user, since root reads anything.
TEST_F(DestinationMenu, AFileThatMayOnlyBeWrittenIsAskedAbout) {
  { std::ofstream("secret.txt") << "keep"; }
  ASSERT_EQ(::chmod("secret.txt", 0222), 0);
  ASSERT_EQ(::chmod(".", 0755), 0);
  t.term.type("3\rsecret.txt\rn\r");
  const int asked = testing::run_in_child(
      [&] {
        const Destination chosen = destination_menu(t.app);
        return t.term.beeps == 1 && chosen.code == 0 ? 1 : 0;
      },
      true);
  EXPECT_EQ(asked, 1);
}

}  // namespace
}  // namespace gux
