// The help on the in-memory terminal: the topic viewer, the instructions menu and its
// sub-menus, and the function keys that lead there, checked cell by cell against a help
// file whose every record names itself.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "help/help_commands.h"
#include "help/help_file.h"
#include "help/help_topics.h"
#include "platform/failure.h"
#include "platform/key.h"
#include "shell/command_table.h"
#include "shell/main_loop.h"
#include "shell/shell_commands.h"
#include "support/expected_screen.h"
#include "support/files_on_disk.h"
#include "support/printed_case_name.h"
#include "support/scratch_directory.h"
#include "support/test_app.h"

namespace gux::help {
namespace {

namespace fs = std::filesystem;
using gux::testing::ExpectedScreen;
using gux::testing::kWhiteOnBlack;
using gux::testing::same_screen;

// Drives the help with scripted keys and compares what stood on the screen as each key was read.
// The fixture writes a numbered help file into a scratch folder; a test queues its keys, then
// calls press(), which runs the help until a key leaves it. The expected screens are put together
// here from the same records and menu lines, so a wrong page, row or colour shows as a differing
// cell. A locator passed to press() stands in for the search for gux.hlp, which is how a lost
// file, a folder in its place or the built file is brought in. Keys must be queued before the help
// starts.
constexpr const char* kKeyRow22 =
    "  Press:  Esc  - Return to the Main Menu   <Enter> - Return to previous menu  ";
constexpr const char* kKeyRow23 =
    "          PgDn - Display next page           PgUp  - Display previous page    ";

// Record n (from 1) of the test help file: its number, dots up to column 79 and a box
// line character in column 80, so that a row shows whether all 80 bytes were written.
std::string record(int n) {
  // Record 7 is "record 7 " and 70 dots, then the line character. The number makes a record shown
  // on the wrong row differ from the expected one.
  std::string r = "record " + std::to_string(n) + " ";
  r.resize(79, '.');
  return r + "\xC4";
}

// A scratch folder with a help file of `records` records (59 pages is 1180), the last
// one cut to `last_bytes` bytes when given.
class HelpFixture : public ::testing::Test {
 protected:
  // Runs before each test, so one that shortens or removes the file does not disturb the next: 59
  // pages of 20 rows are 1180 records.
  void SetUp() override { write_help_file(kPageCount * kRowsPerPage); }

  void write_help_file(int records, std::size_t last_bytes = kRecordBytes) {
    // Truncating lets a test write a shorter file over the one from SetUp. Records follow each
    // other without line ends, as their place is computed from their number, and the stream closes
    // on return, before the help reads the file.
    std::ofstream out(dir / "gux.hlp", std::ios::binary | std::ios::trunc);
    for (int n = 1; n <= records; ++n)
      out << (n < records ? record(n) : record(n).substr(0, last_bytes));
  }

  HelpFileLocator in_dir() const {
    // The path is copied into the function and handed out without a look at the disk, so a test
    // can delete the file and the help still receives its path.
    return [path = dir / "gux.hlp"] { return std::optional<fs::path>(path); };
  }

  // The help request of function key `key` as the main loop makes it.
  void press(int key, const HelpFileLocator& locate = {}) {
    // A locator left out is an empty function, which tests as false, and the scratch file is used.
    // The call returns when the help is left, so the keys must already be queued.
    help_on_key(t.app, {key}, locate ? locate : in_dir());
  }

  // The viewer on help page `page` as a file of `records` whole records shows it.
  static ExpectedScreen viewer(int page, bool several_pages, int records = 1180) {
    ExpectedScreen e(kWhiteOnBlack);
    for (int row = 1; row <= kRowsPerPage; ++row) {
      // Page 58, row 11 shows record 57 * 20 + 11 = 1151.
      const int n = (page - 1) * kRowsPerPage + row;
      // Rows past the last whole record are blank, not left out, since the comparison covers them
      // too.
      e.put(row, 1, n <= records ? record(n) : std::string(80, ' '), 15, 0);
    }
    // The key rows have the two colours of the text swapped.
    e.put(22, 1, kKeyRow22, 0, 15);
    // A topic of one page has nothing to turn to, so row 23 stays empty there.
    if (several_pages) e.put(23, 1, kKeyRow23, 0, 15);
    return e;
  }

  testing::ScratchDirectory dir;
  gux::testing::TestApp t;
};

// A menu screen: the red caption rule with the title, its lines from row 4, and the
// prompt on the row after them with `answer` typed so far.
ExpectedScreen menu_screen(const std::string& title, const std::vector<std::string>& lines,
                           const std::string& answer = "") {
  ExpectedScreen e(kWhiteOnBlack);
  e.put(1, 1, std::string(79, '\xC4'), 4, 0);
  // Written after the rule because it covers part of it: the title and its two bars replace the
  // line characters from column 3 on.
  e.put(1, 3, "\xB3" + title + "\xB3", 15, 0);
  int row = 4;
  for (const std::string& line : lines) e.put(row++, 1, line, 15, 0);
  // The loop leaves row just below the last line. The 12 instruction lines fill rows 4 to 15 and
  // put the prompt on 16; the 17 option lines put it on 21.
  e.put(row, 1, "Enter your selection: " + answer, 15, 0);
  return e;
}

// The empty strings count as rows: the last one keeps a blank row above the prompt. In the cases
// below, 3 and 4 open the sub-menus while 5 and 7 open a topic at once. Numbers not on the menu,
// such as 9 or -1, leave it as 0 does, and so does abc, but 2.5 shows it again.
const std::vector<std::string> kInstructionLines = {"Table of contents:",
                                                    "",
                                                    "   1) Installing ZEM-GUX on Your Computer",
                                                    "   2) Using the Program",
                                                    "   3) Main Menu Options",
                                                    "   4) The Input Data",
                                                    "   5) The Results",
                                                    "   6) References",
                                                    "   7) Product Support",
                                                    "",
                                                    "   0) Return to the Main Menu",
                                                    ""};
// The selections follow the order of the topics, two behind: 9 opens topic 11 at page 22 and 12
// opens topic 14 at page 37. Selection 0, or one off the list such as 13, goes back to the
// instructions menu, not to the main screen.
const std::vector<std::string> kOptionLines = {"The topics are:",
                                               "",
                                               "   1) Input Data for the Current Screen",
                                               "   2) Modify the Data Displayed",
                                               "   3) Save the Input Data",
                                               "   4) Load Input Data from Disk",
                                               "   5) Compute and Display the Results",
                                               "   6) Display the Input Data",
                                               "   7) Enter a Title for Reports and Tables",
                                               "   8) Create Reports",
                                               "   9) Create Tables",
                                               "  10) List Files on Disk",
                                               "  11) Set All Input Variables to Zero",
                                               "  12) Quit the Program",
                                               "",
                                               "   0) Return to the Instructions Menu",
                                               ""};
// Selection 8 opens topic 22 at page 50, the page that F7 shows on input page 9. The closing line
// is worded differently from that of the options menu, and as cells are compared, the difference
// must stay.
const std::vector<std::string> kInputDataLines = {"The topics are:",
                                                  "",
                                                  "   1) Roadway Characteristics",
                                                  "   2) Vehicle Selection",
                                                  "   3) Vehicle Characteristics",
                                                  "   4) Tire Wear Data",
                                                  "   5) Vehicle Utilization Information",
                                                  "   6) Unit Costs",
                                                  "   7) Additional Coefficients",
                                                  "   8) Additional Options",
                                                  "",
                                                  "   0) Return to Instructions Menu",
                                                  ""};

// What the screen shows when a key is read: a help page (and whether the topic has
// several pages), or a menu with the answer typed so far.
struct Shown {
  int page = 0;
  bool several = false;
  // Null means a help page, and then page and several apply. Otherwise it points to one of the
  // lists above, which is not copied and so must outlive the case.
  const std::vector<std::string>* menu = nullptr;
  const char* title = "";
  const char* answer = "";
};
Shown help_page(int page, bool several) {
  // The members not given keep their defaults, so menu stays null and marks this as a help page.
  return {page, several};
}
Shown menu(const std::vector<std::string>& lines, const char* title, const char* answer = "") {
  return {0, false, &lines, title, answer};
}

struct HelpCase {
  const char* behaviour;
  // The number of the key, 1 for F1, not its scan code.
  int function_key;
  DisplayMode mode = DisplayMode::kInput;
  int page = 1;  // the input or result page shown
  // The place of the main menu's cursor, which decides the topic for F5: row 2, column 4 is Tables
  // and column 6 is Quit.
  int menu_row = 1, menu_col = 1;
  // Needs as many entries as shown. The last key must be one that leaves the help, or the help
  // would ask for a key that was never queued.
  std::vector<Key> keys;
  std::vector<Shown> shown;  // the screen as each key is read
};

// GoogleTest finds this overload by the argument's type and prints the behaviour for a failed case
// instead of the bytes of the struct.
void PrintTo(const HelpCase& c, std::ostream* os) {
  *os << c.behaviour;
}

// The answers are simply strung together: {"3\r", "9\r"} gives the four keys 3, Enter, 9, Enter.
// Splitting them by answer only helps the reader.
std::vector<Key> typed(std::initializer_list<const char*> answers) {
  std::vector<Key> keys;
  for (const char* a : answers) {
    for (const char* p = a; *p; ++p) keys.push_back(Key::chr(*p));
  }
  return keys;
}
// Lets a case join typed answers and single keys in the order they are pressed. The left side is
// taken by value, so the sum is built in a copy and neither operand changes.
std::vector<Key> operator+(std::vector<Key> a, const std::vector<Key>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Paging keys are extended keys, known by scan code, while Enter and Esc are characters; a key
// built the other way would not be the same key.
const Key kPgDn = Key::ext(scan::kPgDn), kPgUp = Key::ext(scan::kPgUp),
          kHome = Key::ext(scan::kHome), kEnd = Key::ext(scan::kEnd),
          kEnter = Key::chr(ascii::kEnter), kEsc = Key::chr(ascii::kEsc);

class HelpKeys : public HelpFixture, public ::testing::WithParamInterface<HelpCase> {};

// Frame i is the screen as it stood when key i was read, so it shows the effect of the keys before
// it and not of key i. The effect of the last key is seen only in the return and in the colours
// left behind.
TEST_P(HelpKeys, ShowTheHelpTheyNameAndReturnToTheMainScreen) {
  const HelpCase& c = GetParam();
  // The page goes to the input or the result page, whichever the mode displays; the other keeps
  // its starting value.
  t.app.shell.mode = c.mode;
  (c.mode == DisplayMode::kInput ? t.app.shell.input_page : t.app.shell.result_page) = c.page;
  t.app.shell.menu_row = c.menu_row;
  t.app.shell.menu_col = c.menu_col;
  for (Key k : c.keys) t.term.press(k);

  press(c.function_key);

  // Catches a help that returns too soon. One that stays too long asks for a key beyond the
  // script, which ends the test with an exception.
  EXPECT_EQ(t.term.keys_left(), 0u) << "the help returned before its last key";
  // Stops the test here, because the loop below asks for a frame for each entry of shown.
  ASSERT_EQ(t.term.keys_read(), c.shown.size());
  for (std::size_t i = 0; i < c.shown.size(); ++i) {
    const Shown& s = c.shown[i];
    const ExpectedScreen expected =
        s.menu ? menu_screen(s.title, *s.menu, s.answer) : viewer(s.page, s.several);
    EXPECT_TRUE(same_screen(expected.frame, t.term.frame_at_key(i))) << "at key " << i;
  }
  // No key of the cases may beep, neither PgDn on the last page nor a letter in the viewer nor a
  // selection the menu does not have.
  EXPECT_EQ(t.term.beeps, 0);
  // The key rows are drawn in swapped colours, so the help has to set white on black again before
  // it returns.
  EXPECT_EQ(t.screen.fg(), 15);
  EXPECT_EQ(t.screen.bg(), 0);
}

// Enter goes back one level and Esc in a topic goes straight to the main screen. In the case that
// starts with F3, 3, 9, the keys 3, Enter, 9, Enter lead to page 22; End shows 34, PgDn stays
// there, PgUp shows 33, and Enter returns to the options menu. There 9, Enter and Esc end the
// help: 11 keys in all, hence 11 screens. F7 depends on the page displayed: result page 3 opens
// topic 23 at 51, pages 4 and 6 open it at 52, and PgUp or Home can still reach 51.
INSTANTIATE_TEST_SUITE_P(
    FunctionKeys, HelpKeys,
    ::testing::Values(
        HelpCase{
            "F1 shows page 58 without the PgDn row and stays there on PgDn and End",
            1,
            DisplayMode::kInput,
            1,
            1,
            1,
            {kPgDn, kEnd, kPgUp, kHome, Key::chr('x'), Key::ext(scan::kF1), kEnter},
            {help_page(58, false), help_page(58, false), help_page(58, false), help_page(58, false),
             help_page(58, false), help_page(58, false), help_page(58, false)}},
        HelpCase{"F9 followed by End stays on page 59",
                 9,
                 DisplayMode::kResults,
                 3,
                 1,
                 1,
                 {kEnd, kEsc},
                 {help_page(59, false), help_page(59, false)}},
        HelpCase{"F3, 3, 9 shows page 22; End 34; PgDn 34 again; Enter the options menu; "
                 "Esc in a topic the main screen",
                 3,
                 DisplayMode::kInput,
                 1,
                 1,
                 1,
                 typed({"3\r", "9\r"}) + std::vector<Key>{kEnd, kPgDn, kPgUp, kEnter} +
                     typed({"9\r"}) + std::vector<Key>{kEsc},
                 {menu(kInstructionLines, " Program Instructions "),
                  menu(kInstructionLines, " Program Instructions ", "3"),
                  menu(kOptionLines, " Main Menu Options "),
                  menu(kOptionLines, " Main Menu Options ", "9"), help_page(22, true),
                  help_page(34, true), help_page(34, true), help_page(33, true),
                  menu(kOptionLines, " Main Menu Options "),
                  menu(kOptionLines, " Main Menu Options ", "9"), help_page(22, true)}},
        HelpCase{
            "F7 on result page 4 shows topic 23 from its page on pages 4 to 6, page 52",
            7,
            DisplayMode::kResults,
            4,
            1,
            1,
            {kPgDn, kPgUp, kEnd, kEnter},
            {help_page(52, true), help_page(52, true), help_page(51, true), help_page(52, true)}},
        HelpCase{"F7 on result page 6 shows page 52",
                 7,
                 DisplayMode::kResults,
                 6,
                 1,
                 1,
                 {kEnter},
                 {help_page(52, true)}},
        HelpCase{"F7 on result page 3 shows topic 23 from page 51",
                 7,
                 DisplayMode::kResults,
                 3,
                 1,
                 1,
                 {kPgDn, kEnter},
                 {help_page(51, true), help_page(52, true)}},
        HelpCase{"F7 on input page 8 shows topic 21",
                 7,
                 DisplayMode::kInput,
                 8,
                 1,
                 1,
                 {kEnter},
                 {help_page(49, false)}},
        HelpCase{"F7 on input page 9 shows topic 22",
                 7,
                 DisplayMode::kInput,
                 9,
                 1,
                 1,
                 {kEnter},
                 {help_page(50, false)}},
        HelpCase{"F7 on input page 1 shows topic 15, page 38 of two",
                 7,
                 DisplayMode::kInput,
                 1,
                 1,
                 1,
                 {kEnd, kEnter},
                 {help_page(38, true), help_page(39, true)}},
        HelpCase{"F3, 7 shows product support, page 55, and the error numbers on 56 and 57",
                 3,
                 DisplayMode::kInput,
                 1,
                 1,
                 1,
                 typed({"7\r"}) + std::vector<Key>{kPgDn, kPgDn, kPgDn, kEsc},
                 {menu(kInstructionLines, " Program Instructions "),
                  menu(kInstructionLines, " Program Instructions ", "7"), help_page(55, true),
                  help_page(56, true), help_page(57, true), help_page(57, true)}},
        HelpCase{"F5 with the cursor on Tables shows topic 11",
                 5,
                 DisplayMode::kInput,
                 1,
                 2,
                 4,
                 {kEnd, kEnter},
                 {help_page(22, true), help_page(34, true)}},
        HelpCase{"F5 on Tables shows topic 11 also while no tables command is registered",
                 5,
                 DisplayMode::kInput,
                 1,
                 2,
                 4,
                 {kEnter},
                 {help_page(22, true)}},
        HelpCase{"F5 on Quit shows topic 14",
                 5,
                 DisplayMode::kResults,
                 2,
                 1,
                 6,
                 {kEnter},
                 {help_page(37, false)}},
        HelpCase{"the selection 9 leaves the instructions menu",
                 3,
                 DisplayMode::kInput,
                 1,
                 1,
                 1,
                 typed({"9\r"}),
                 {menu(kInstructionLines, " Program Instructions "),
                  menu(kInstructionLines, " Program Instructions ", "9")}},
        HelpCase{"the selection abc leaves the instructions menu",
                 3,
                 DisplayMode::kInput,
                 1,
                 1,
                 1,
                 typed({"abc\r"}),
                 {menu(kInstructionLines, " Program Instructions "),
                  menu(kInstructionLines, " Program Instructions ", "a"),
                  menu(kInstructionLines, " Program Instructions ", "ab"),
                  menu(kInstructionLines, " Program Instructions ", "abc")}},
        HelpCase{"the selection 2.5 shows the instructions menu again",
                 3,
                 DisplayMode::kInput,
                 1,
                 1,
                 1,
                 typed({"2.5\r", "0\r"}),
                 {menu(kInstructionLines, " Program Instructions "),
                  menu(kInstructionLines, " Program Instructions ", "2"),
                  menu(kInstructionLines, " Program Instructions ", "2."),
                  menu(kInstructionLines, " Program Instructions ", "2.5"),
                  menu(kInstructionLines, " Program Instructions "),
                  menu(kInstructionLines, " Program Instructions ", "0")}},
        HelpCase{"input data 8, then 0 and Enter, then 5 and -1 come back up the menus",
                 3,
                 DisplayMode::kInput,
                 1,
                 1,
                 1,
                 typed({"4\r", "8\r"}) + std::vector<Key>{kEnter} + typed({"0\r", "5\r"}) +
                     std::vector<Key>{kEnter} + typed({"-1\r"}),
                 {menu(kInstructionLines, " Program Instructions "),
                  menu(kInstructionLines, " Program Instructions ", "4"),
                  menu(kInputDataLines, " The Input Data "),
                  menu(kInputDataLines, " The Input Data ", "8"), help_page(50, false),
                  menu(kInputDataLines, " The Input Data "),
                  menu(kInputDataLines, " The Input Data ", "0"),
                  menu(kInstructionLines, " Program Instructions "),
                  menu(kInstructionLines, " Program Instructions ", "5"), help_page(51, true),
                  menu(kInstructionLines, " Program Instructions "),
                  menu(kInstructionLines, " Program Instructions ", "-"),
                  menu(kInstructionLines, " Program Instructions ", "-1")}},
        HelpCase{"main menu options 12 is Quit, 13 leaves",
                 3,
                 DisplayMode::kInput,
                 1,
                 1,
                 1,
                 typed({"3\r", "12\r"}) + std::vector<Key>{kEnter} + typed({"13\r", "0\r"}),
                 {menu(kInstructionLines, " Program Instructions "),
                  menu(kInstructionLines, " Program Instructions ", "3"),
                  menu(kOptionLines, " Main Menu Options "),
                  menu(kOptionLines, " Main Menu Options ", "1"),
                  menu(kOptionLines, " Main Menu Options ", "12"), help_page(37, false),
                  menu(kOptionLines, " Main Menu Options "),
                  menu(kOptionLines, " Main Menu Options ", "1"),
                  menu(kOptionLines, " Main Menu Options ", "13"),
                  menu(kInstructionLines, " Program Instructions "),
                  menu(kInstructionLines, " Program Instructions ", "0")}}),
    gux_test::PrintedCaseName());

// What the viewer shows without a help file: the name and where it was looked for, from
// row 3, in the colours of a help page, over the keys of the topic.
ExpectedScreen missing_file_screen(bool several_pages) {
  ExpectedScreen e(kWhiteOnBlack);
  e.put(3, 1, "Help file gux.hlp not found.", 15, 0).put(4, 1, "Looked in: ", 15, 0);
  // Starts on row 4 again, not 5: the first directory stands beside "Looked in: ", whose 11
  // characters put it in column 12, and the others line up below it.
  int row = 4;
  // The directories are asked for and not written out, as they depend on where the test runs; the
  // test of the directories below checks the list itself.
  for (const fs::path& dir : help_file_directories()) e.put(row++, 12, dir.string(), 15, 0);
  e.put(22, 1, kKeyRow22, 0, 15);
  if (several_pages) e.put(23, 1, kKeyRow23, 0, 15);
  return e;
}

TEST_F(HelpFixture, WithoutAHelpFileSaysWhereItWasLookedForAndTheKeysWork) {
  // PgDn and End turn pages that cannot be read, so the message must stay the same for all three
  // keys until Enter leaves.
  t.term.press(kPgDn).press(kEnd).press(kEnter);
  press(7, [] { return std::optional<fs::path>(); });  // topic 15, two pages
  const ExpectedScreen expected = missing_file_screen(true);
  for (size_t k = 0; k < 3; ++k) EXPECT_TRUE(same_screen(expected.frame, t.term.frame_at_key(k)));
  EXPECT_EQ(t.term.keys_left(), 0u);
}

TEST_F(HelpFixture, TheDirectoriesNamedAreTheCurrentOneAndThoseOfTheProgram) {
  const std::vector<fs::path> dirs = help_file_directories();
  // Asserted because the next lines index the list; more directories may follow these two.
  ASSERT_GE(dirs.size(), 2u);
  EXPECT_EQ(dirs[0], fs::current_path());
  // /proc/self/exe leads to the running program, here the test itself, so its own folder is the
  // one expected.
  EXPECT_EQ(dirs[1], fs::canonical("/proc/self/exe").parent_path());
}

TEST_F(HelpFixture, AFileThatHasGoneCountsAsNone) {
  // The locator still names the path, so the file is found missing only on opening. That must give
  // the same screen as a locator with no answer, here without the paging row, as topic 26 has one
  // page.
  fs::remove(dir / "gux.hlp");
  t.term.press(kEnter);
  press(1);
  EXPECT_TRUE(same_screen(missing_file_screen(false).frame, t.term.frame_at_key(0)));
}

// A help file that is there but may not be read is an access error (75), shown by its
// number alone, not a message about writing.
TEST_F(HelpFixture, AFileThatMayNotBeReadIsCode75) {
  // Replaces the whole mode, so that the file exists and can be named but not opened for reading.
  fs::permissions(dir / "gux.hlp", fs::perms::owner_write);
  // Another user needs search permission on the folder to reach the file at all; otherwise the
  // folder's mode would cause the failure and not the file's.
  fs::permissions(dir.path(), fs::perms::others_exec, fs::perm_options::add);
  // As an ordinary user, whom the mode keeps from reading it.
  EXPECT_EQ(testing::failure_code_in_child([&] { press(1); }, true), 75);
}

TEST_F(HelpFixture, AShortFileShowsTheRecordsItHoldsAndBlanksForTheRest) {
  // Page 58 holds records 1141 to 1160: the file ends 30 bytes into record 1151.
  write_help_file(1151, 30);
  t.term.press(kEnter);
  press(1);
  // With 1150 whole records, rows 1 to 10 are filled and the rest is blank. The 30 bytes of record
  // 1151 are then laid over row 11, whose other 50 columns stay blank.
  ExpectedScreen expected = viewer(58, false, 1150);
  expected.put(11, 1, record(1151).substr(0, 30), 15, 0);
  EXPECT_TRUE(same_screen(expected.frame, t.term.frame_at_key(0)));
}

// The iteration itself holds a descriptor open, which is counted as well. It is there in each
// call, so two results can be compared although neither is the exact number.
int open_descriptors() {
  int n = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator("/proc/self/fd")) ++n;
  return n;
}

// The help file is a folder the first time, so that reading it fails; the main loop
// shows the error screen, and the next F1 finds the file and reads it.
TEST_F(HelpFixture, AReadFailureGoesToTheErrorScreenAndTheNextHelpWorks) {
  fs::create_directories(dir / "folder");
  // Counted by reference inside the locator: the first request gets the folder, later ones the
  // file. The final count of 2 shows that the path is asked for anew with each help request and
  // not kept after a failure.
  int calls = 0;
  CommandTable commands;
  add_shell_commands(commands);
  add_help_commands(commands, [&] {
    return std::optional<fs::path>(++calls == 1 ? dir / "folder" : dir / "gux.hlp");
  });
  // Taken before any help is opened, so the comparison at the end shows that both the failed read
  // and the good one closed what they opened.
  const int descriptors = open_descriptors();
  // The keys count from 0: F1 is 0, the Enter that answers the error 1, the second F1 2 and Esc 3.
  // Frame 1 is therefore the error screen and frame 3 the help page.
  t.term.press_ext(scan::kF1).enter();  // the error screen's Enter
  t.term.press_ext(scan::kF1).press(kEsc);
  // Quits and confirms, so that the main loop returns by itself and the checks after it are
  // reached.
  t.term.type("q").type("y\r");

  run_main_loop(t.app, commands);

  EXPECT_EQ(calls, 2);
  // The single beep belongs to the failure; the help that works afterwards makes none.
  EXPECT_EQ(t.term.beeps, 1);
  EXPECT_EQ(t.term.frame_at_key(1).text(21, 3, 47),
            "  Error --> Bad file name.   Error number    64");
  EXPECT_TRUE(same_screen(viewer(58, false).frame, t.term.frame_at_key(3)));
  EXPECT_EQ(open_descriptors(), descriptors);
}

// The real help file, built from resources/help/, as gux finds it beside itself.
TEST_F(HelpFixture, F1ShowsTheMainScreenTopicOfTheBuiltHelpFile) {
  t.term.press(kEnter);
  // This locator takes the place of the scratch one, so the numbered file from SetUp is not used
  // here.
  press(1, [] { return std::optional<fs::path>(fs::path(GUX_BINARY_DIR) / "gux.hlp"); });
  // The screen holds code page 437 bytes, so the line character is the single byte C4, where the
  // topic source has it in UTF-8.
  EXPECT_TRUE(t.term.frame_at_key(0).text(1).starts_with(" Help \xC4 The Main Screen (F1)"));
  EXPECT_EQ(t.term.frame_at_key(0).text(22, 1, 40), "  Press:  Esc  - Return to the Main Menu");
}

}  // namespace
}  // namespace gux::help
