/*
 * Tests the main menu at two levels: the box drawn on rows 20 to 23, and the choice main_menu
 * returns for a script of keys. Each test builds a MenuApp, sets the menu cursor, mode or page in
 * its shell state, queues any keys in the memory terminal and then calls draw_main_menu or
 * main_menu. The keys must be queued before the call, because main_menu goes on reading until a
 * key gives a choice. The outcome is checked against a screen built by expected_menu, the frames
 * recorded at each key read, and the shell state left behind.
 */
#include "shell/main_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/memory_terminal.h"
#include "platform/screen.h"
#include "shell/app.h"
#include "support/expected_screen.h"
#include "support/printed_case_name.h"

namespace gux {
namespace {

using testing::ExpectedScreen;
using testing::same_rows;

// A choice in the notation of the cases: the letter, "-N" for page N, "HN" for F-key N.
std::string choice_text(const MenuChoice& choice) {
  // The kind decides which field counts: number for pages and F-keys, letter for the rest. Page 7
  // gives "-7", F3 gives "H3" and the Quit item gives "Q", so one string comparison checks kind
  // and value together.
  switch (choice.kind) {
    case MenuChoice::Kind::kPage:
      return "-" + std::to_string(choice.number);
    case MenuChoice::Kind::kHelp:
      return "H" + std::to_string(choice.number);
    default:
      return std::string(1, choice.letter);
  }
}

// The member order matters: members are built in the order declared, and screen needs term while
// app needs screen.
struct MenuApp {
  MemoryTerminal term;
  Screen screen{term};
  App app{screen};
};

// The items as the menu box shows them: row, column on screen, text.
struct ShownItem {
  // These are screen positions, not the menu cursor: menu cell (2, 3) is " Load   " at screen row
  // 22, column 28.
  int row, col;
  const char* text;
};
// Indexed by menu row - 1 and menu column - 1. Each text starts with one blank, so the hot-key
// letter is at index 1, which expected_menu relies on. The trailing blanks count too, because the
// highlight covers them.
constexpr ShownItem kShownItems[2][6] = {
    {{21, 4, " Data "},
     {21, 16, " Input "},
     {21, 28, " Save  "},
     {21, 40, " Reports "},
     {21, 52, " Files  "},
     {21, 64, " Quit   "}},
    {{22, 4, " GUX "},
     {22, 16, " Modify "},
     {22, 28, " Load   "},
     {22, 40, " Tables  "},
     {22, 52, " Name  "},
     {22, 64, " Clear  "}},
};

// The menu box rows 20 to 23 with item (row, col) highlighted and its description shown
// from column `from` of the bottom border.
ExpectedScreen expected_menu(int row, int col, const std::string& description, int from) {
  // Later puts overwrite earlier ones, so the order is part of the result: blanks, frame, items,
  // then the highlight and the description on top of the bottom border.
  ExpectedScreen e;
  // Rows 21 to 23 are blanked through column 80, one column past the frame, while row 20 is set
  // only as far as column 79.
  for (int r = 21; r <= 23; ++r) e.put(r, 1, std::string(80, ' '), 0, 0);
  e.put(20, 1, cp437::ch(201) + cp437::repeat(205, 77) + cp437::ch(187), 2, 0);
  for (int r = 21; r <= 22; ++r) {
    e.put(r, 1, cp437::ch(186), 2, 0);
    e.put(r, 79, cp437::ch(186), 2, 0);
  }
  e.put(23, 1, cp437::ch(200) + cp437::repeat(205, 77) + cp437::ch(188), 2, 0);
  for (const auto& items : kShownItems) {
    for (const ShownItem& item : items) {
      e.put(item.row, item.col, item.text, 2, 0);
      // The hot-key letter gets colour 10 over the item's colour 2.
      e.put(item.row, item.col + 1, std::string(1, item.text[1]), 10, 0);
    }
  }
  // row and col index the table without a check, so they must lie in 1 to 2 and 1 to 6.
  const ShownItem& lit = kShownItems[row - 1][col - 1];
  // Put after the letters, so the highlighted item loses its colour 10 letter and is 0 on 7
  // throughout.
  e.put(lit.row, lit.col, lit.text, 0, 7);
  e.put(23, from, description, 0, 7);
  return e;
}

struct DrawCase {
  int row, col;
  // The blank at each end belongs to the text and counts in its length: " Display the Input Data "
  // has 24 characters, so from is (77 - 24) div 2 = 26.
  const char* description;
  int from;  // (77 - length) div 2
};

// Shown in the test names instead of the case's bytes.
void PrintTo(const DrawCase& c, std::ostream* os) {
  *os << "row=" << c.row << " "
      << "col=" << c.col << " "
      << "description=" << ::testing::PrintToString(std::string(c.description)) << " "
      << "from=" << c.from;
}

class MenuBoxDrawing : public ::testing::TestWithParam<DrawCase> {};

// Calls draw_main_menu directly and queues no keys, so a failure here points at the drawing and
// not at the key loop.
TEST_P(MenuBoxDrawing, ShowsTheItemsTheHighlightAndTheDescriptionCentredInTheBorder) {
  const DrawCase& c = GetParam();
  MenuApp m;
  m.app.shell.menu_row = c.row;
  m.app.shell.menu_col = c.col;
  draw_main_menu(m.app);
  EXPECT_TRUE(same_rows(expected_menu(c.row, c.col, c.description, c.from).frame, m.screen.frame(),
                        20, 23));
  // The box is drawn in several colours, yet the screen must be left at 15 on 0 for whatever is
  // printed next.
  EXPECT_EQ(m.screen.fg(), 15);
  EXPECT_EQ(m.screen.bg(), 0);
}

// The texts cover both rows and both outcomes of the halving: 33 characters leave 44 and start at
// 22 exactly, while 16 leave 61 and start at 30, rounded down.
INSTANTIATE_TEST_SUITE_P(
    MainMenu, MenuBoxDrawing,
    ::testing::Values(DrawCase{1, 1, " Display the Input Data ", 26},
                      DrawCase{1, 4, " Create Reports ", 30},
                      DrawCase{1, 6, " Quit the Program ", 29},
                      DrawCase{2, 1, " Compute and Display the Results ", 22},
                      DrawCase{2, 5, " Enter a Title for the Reports or Tables ", 18},
                      DrawCase{2, 6, " Set All Input Variables to Zero ", 22}),
    gux_test::PrintedCaseName());

TEST(MainMenu, MovingTheCursorRedrawsTheItemLeftAndTheWholeBorder) {
  MenuApp m;
  m.app.shell.menu_row = 2;
  m.app.shell.menu_col = 5;  // the longest description
  // The cursor goes from (2, 5) to (2, 6) to (1, 6). The first description covers columns 18 to 58
  // and the second 22 to 54, so without a fresh border the ends of the old text would stay at 18
  // to 21 and 55 to 58.
  m.term.press_ext(scan::kRight).press_ext(scan::kUp).enter();
  EXPECT_EQ(choice_text(main_menu(m.app)), "Q");
  // frame_at_key counts from 0 and gives the screen as it stood when that key was read, so frame 1
  // shows the effect of Right and frame 2 that of Up.
  EXPECT_TRUE(same_rows(expected_menu(2, 6, " Set All Input Variables to Zero ", 22).frame,
                        m.term.frame_at_key(1), 20, 23));
  EXPECT_TRUE(same_rows(expected_menu(1, 6, " Quit the Program ", 29).frame, m.term.frame_at_key(2),
                        20, 23));
}

// The cases fill these fields by position: the state before, the keys, then the expected command
// and state after. A new or moved field means changing each case below.
struct KeyCase {
  const char* behaviour;
  DisplayMode mode;
  int page_before;  // current page of the display mode
  int row_before, col_before;
  // The last key has to be one that makes main_menu return: Enter, a hot key, a digit from 1 to 9
  // or a help key. The keys before it must not return.
  std::vector<Key> keys;
  // In the notation of choice_text, such as "-7" or "H3".
  std::string command;
  // A hot key moves the cursor to its item from elsewhere in the menu, so 'q' at (2, 2) ends at
  // (1, 6). Digits and help keys leave the cursor where it was.
  int row_after, col_after;
  int page_after;
  // Extended keys without a use beep once each, so F2, Insert and F10 give 3. Plain characters
  // without a use are skipped silently.
  int beeps;
};

// Shown in the test names instead of the case's bytes.
void PrintTo(const KeyCase& c, std::ostream* os) {
  *os << c.behaviour;
}

Key chr(int c) {
  return Key::chr(c);
}
Key ext(int scan) {
  return Key::ext(scan);
}
const Key kEnter = Key::chr(ascii::kEnter);
constexpr DisplayMode kIn = DisplayMode::kInput;
constexpr DisplayMode kRes = DisplayMode::kResults;

class MenuKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(MenuKeys, ReturnTheCommandAndMoveTheCursorAndPage) {
  const KeyCase& c = GetParam();
  MenuApp m;
  m.app.shell.mode = c.mode;
  // The page of the other mode must stay where it is.
  m.app.shell.input_page = c.mode == kIn ? c.page_before : 4;
  m.app.shell.result_page = c.mode == kRes ? c.page_before : 4;
  m.app.shell.menu_row = c.row_before;
  m.app.shell.menu_col = c.col_before;
  for (Key k : c.keys) m.term.press(k);

  // The call to main_menu is inside this check, so the state checks have to come after it.
  EXPECT_EQ(choice_text(main_menu(m.app)), c.command);
  // An early return on a key that should be skipped or only move the cursor would leave the rest
  // of the script unread.
  EXPECT_EQ(m.term.keys_left(), 0u);
  EXPECT_EQ(m.app.shell.menu_row, c.row_after);
  EXPECT_EQ(m.app.shell.menu_col, c.col_after);
  // 4 is a valid page in both modes, so a paging key applied to the wrong mode would show up as a
  // changed value.
  EXPECT_EQ(m.app.shell.input_page, c.mode == kIn ? c.page_after : 4);
  EXPECT_EQ(m.app.shell.result_page, c.mode == kRes ? c.page_after : 4);
  EXPECT_EQ(m.term.beeps, c.beeps);
  EXPECT_EQ(m.app.shell.mode, c.mode);
}

// Arrow keys wrap within the two rows and six columns. Paging keys do not end the call, so those
// cases close with '1', which is returned as a request and does not itself change the page: PgUp
// then '1' from page 4 returns "-1" and leaves page 3. Paging stops at page 1 and at page 9 for
// input or 6 for results. In PagingKeysAddUp, End goes to 9 and two PgUp presses lead through 8 to
// 7.
INSTANTIATE_TEST_SUITE_P(
    MainMenu, MenuKeys,
    ::testing::Values(
        KeyCase{"EnterChoosesTheHighlightedItem", kIn, 1, 1, 1, {kEnter}, "D", 1, 1, 1, 0},
        KeyCase{"EnterOnTablesGivesT", kIn, 1, 2, 4, {kEnter}, "T", 2, 4, 1, 0},
        KeyCase{
            "LowerCaseHotKeyMovesTheCursorAndReturns", kIn, 1, 1, 1, {chr('g')}, "G", 2, 1, 1, 0},
        KeyCase{"LowerCaseNGivesName", kIn, 1, 1, 3, {chr('n')}, "N", 2, 5, 1, 0},
        KeyCase{"UpperCaseNGivesName", kIn, 1, 1, 3, {chr('N')}, "N", 2, 5, 1, 0},
        KeyCase{"HotKeyQuit", kRes, 2, 2, 2, {chr('q')}, "Q", 1, 6, 2, 0},
        KeyCase{"HotKeyClear", kIn, 1, 1, 1, {chr('C')}, "C", 2, 6, 1, 0},
        KeyCase{"HotKeyFiles", kIn, 1, 2, 6, {chr('f')}, "F", 1, 5, 1, 0},
        KeyCase{"DigitIsAPageRequestAndTheCursorStays", kIn, 1, 2, 3, {chr('7')}, "-7", 2, 3, 1, 0},
        KeyCase{"DigitNineIsAPageRequest", kRes, 1, 1, 1, {chr('9')}, "-9", 1, 1, 1, 0},
        KeyCase{"DownSwitchesToTheSecondRow",
                kIn,
                1,
                1,
                3,
                {ext(scan::kDown), kEnter},
                "L",
                2,
                3,
                1,
                0},
        KeyCase{"DownOnTheSecondRowSwitchesToTheFirst",
                kIn,
                1,
                2,
                3,
                {ext(scan::kDown), kEnter},
                "S",
                1,
                3,
                1,
                0},
        KeyCase{"UpOnTheFirstRowSwitchesToTheSecond",
                kIn,
                1,
                1,
                4,
                {ext(scan::kUp), kEnter},
                "T",
                2,
                4,
                1,
                0},
        KeyCase{"LeftFromTheFirstColumnWrapsToTheSixth",
                kIn,
                1,
                1,
                1,
                {ext(scan::kLeft), kEnter},
                "Q",
                1,
                6,
                1,
                0},
        KeyCase{"LeftMovesOneColumn", kIn, 1, 2, 3, {ext(scan::kLeft), kEnter}, "M", 2, 2, 1, 0},
        KeyCase{"RightFromTheSixthColumnWrapsToTheFirst",
                kIn,
                1,
                2,
                6,
                {ext(scan::kRight), kEnter},
                "G",
                2,
                1,
                1,
                0},
        KeyCase{"SeveralMovesInARow",
                kIn,
                1,
                1,
                1,
                {ext(scan::kRight), ext(scan::kRight), ext(scan::kDown), kEnter},
                "L",
                2,
                3,
                1,
                0},
        KeyCase{"PgUpOnPageOneStaysOnPageOne",
                kIn,
                1,
                1,
                1,
                {ext(scan::kPgUp), chr('1')},
                "-1",
                1,
                1,
                1,
                0},
        KeyCase{
            "PgUpGoesBackOnePage", kIn, 4, 1, 1, {ext(scan::kPgUp), chr('1')}, "-1", 1, 1, 3, 0},
        KeyCase{"PgDnGoesOnOnePage", kIn, 8, 1, 1, {ext(scan::kPgDn), chr('1')}, "-1", 1, 1, 9, 0},
        KeyCase{"PgDnOnInputPageNineStays",
                kIn,
                9,
                1,
                1,
                {ext(scan::kPgDn), chr('1')},
                "-1",
                1,
                1,
                9,
                0},
        KeyCase{"PgDnOnResultPageSixStays",
                kRes,
                6,
                1,
                1,
                {ext(scan::kPgDn), chr('1')},
                "-1",
                1,
                1,
                6,
                0},
        KeyCase{"PgDnOnResultPageFiveGoesToSix",
                kRes,
                5,
                1,
                1,
                {ext(scan::kPgDn), chr('1')},
                "-1",
                1,
                1,
                6,
                0},
        KeyCase{"HomeGoesToPageOne", kIn, 5, 1, 1, {ext(scan::kHome), chr('1')}, "-1", 1, 1, 1, 0},
        KeyCase{
            "EndGoesToInputPageNine", kIn, 2, 1, 1, {ext(scan::kEnd), chr('1')}, "-1", 1, 1, 9, 0},
        KeyCase{"EndInResultsModeGoesToPageSix",
                kRes,
                2,
                1,
                1,
                {ext(scan::kEnd), chr('1')},
                "-1",
                1,
                1,
                6,
                0},
        KeyCase{"PagingKeysAddUp",
                kIn,
                1,
                1,
                1,
                {ext(scan::kEnd), ext(scan::kPgUp), ext(scan::kPgUp), chr('1')},
                "-1",
                1,
                1,
                7,
                0},
        KeyCase{"F1IsHelpRequestOne", kIn, 1, 2, 2, {ext(scan::kF1)}, "H1", 2, 2, 1, 0},
        KeyCase{"F3IsHelpRequestThree", kIn, 1, 1, 1, {ext(scan::kF3)}, "H3", 1, 1, 1, 0},
        KeyCase{"F5IsHelpRequestFive", kIn, 1, 1, 1, {ext(scan::kF5)}, "H5", 1, 1, 1, 0},
        KeyCase{"F7IsHelpRequestSeven", kIn, 1, 1, 1, {ext(scan::kF7)}, "H7", 1, 1, 1, 0},
        KeyCase{"F9IsHelpRequestNine", kIn, 1, 1, 1, {ext(scan::kF9)}, "H9", 1, 1, 1, 0},
        KeyCase{"OtherExtendedKeysBeepAndTheMenuReadsOn",
                kIn,
                1,
                1,
                2,
                {ext(scan::kF2), ext(scan::kInsert), ext(scan::kF10), kEnter},
                "I",
                1,
                2,
                1,
                3},
        KeyCase{"LetterAAndDigitZeroAreIgnored",
                kIn,
                1,
                2,
                5,
                {chr('A'), chr('0'), kEnter},
                "N",
                2,
                5,
                1,
                0},
        KeyCase{"EscTabAndOtherLettersAreIgnored",
                kIn,
                1,
                1,
                1,
                {chr(ascii::kEsc), chr(ascii::kTab), chr('z'), chr('x'), chr(' '), kEnter},
                "D",
                1,
                1,
                1,
                0}),
    [](const ::testing::TestParamInfo<KeyCase>& info) {
      // GoogleTest needs these names to be unique within the suite and made of letters, digits or
      // underscores, so behaviour must hold no blanks or punctuation.
      return std::string(info.param.behaviour);
    });

TEST(MainMenu, PagingRedrawsThePageScreenEvenWhenThePageStays) {
  MenuApp m;
  m.app.shell.input_page = 1;
  // PgUp cannot go below page 1 but must still draw. The "1" ends the call, and its read records
  // frame 1, after PgUp has been handled.
  m.term.press_ext(scan::kPgUp).type("1");
  main_menu(m.app);
  // Nothing had drawn the page screen before the menu was called.
  EXPECT_EQ(m.term.frame_at_key(0).text(4, 6, 12), std::string(12, ' '));
  // Columns 6 to 19 begin just right of the page box's left edge at column 5.
  EXPECT_EQ(m.term.frame_at_key(1).text(4, 6, 14), "   Page :  1  ");
  EXPECT_EQ(m.term.frame_at_key(1).text(4, 51, 11), "   INPUT   ");
}

// The menu box is drawn before the first key and the page screen when PgDn is handled, so frame 1
// must hold both, with neither erasing the other.
TEST(MainMenu, PgDnShowsTheNextResultPage) {
  MenuApp m;
  m.app.shell.mode = DisplayMode::kResults;
  m.app.shell.result_page = 3;
  m.term.press_ext(scan::kPgDn).type("1");
  main_menu(m.app);
  EXPECT_EQ(m.term.frame_at_key(1).text(4, 6, 14), "   Page :  4  ");
  EXPECT_EQ(m.term.frame_at_key(1).text(4, 51, 10), " RESULTS  ");
  // The menu box drawn at the start is still there.
  EXPECT_EQ(m.term.frame_at_key(1).text(21, 4, 6), " Data ");
}

}  // namespace
}  // namespace gux
