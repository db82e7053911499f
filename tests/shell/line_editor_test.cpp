/*
 * Drives the single-line field editor with scripted keys and checks the edited text, the code it
 * returns, the cursor, the clicks and the drawn field. Key scripts are built as sums and queued on
 * the terminal before the editor starts, since it reads until a key ends the editing. The field
 * keeps its length throughout: insertions push characters off the right end and deletions bring in
 * blanks. Separate cases cover a placeholder text that the first typed character replaces, and the
 * redrawing between keys.
 */
#include "shell/line_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/memory_terminal.h"
#include "platform/screen.h"
#include "support/expected_screen.h"
#include "support/printed_case_name.h"

namespace gux {
namespace {

// A key script written as a sum: typed("ab") + ext(scan::kEnd) + enter().
struct Keys {
  std::vector<Key> list;
};
// Takes the left side by value, so the sum is built in that copy and the scripts being joined stay
// unchanged.
Keys operator+(Keys a, const Keys& b) {
  a.list.insert(a.list.end(), b.list.begin(), b.list.end());
  return a;
}
Keys typed(std::string_view text) {
  Keys k;
  // Going through unsigned char keeps codes above 127 positive where char is signed.
  for (char c : text) k.list.push_back(Key::chr(static_cast<unsigned char>(c)));
  return k;
}
Keys chr(int code) {
  return Keys{{Key::chr(code)}};
}
Keys ext(int scan) {
  return Keys{{Key::ext(scan)}};
}
Keys enter() {
  return chr(ascii::kEnter);
}
Keys times(int n, const Keys& k) {
  Keys out;
  for (int i = 0; i < n; ++i) out = out + k;
  return out;
}

// The offset counts from 0 at the field's first column and can equal the field length, because the
// cursor may stand one place past the last character. In "abcde" the last character is at offset 4
// and the place past the end is 5.
struct EditCase {
  const char* behaviour;
  std::string initial;
  Keys keys;  // the key that ends editing last
  std::string text;
  int exit_code;
  int offset;  // where the cursor stood when the ending key was read
  int clicks;
};

void PrintTo(const EditCase& c, std::ostream* os) {
  *os << c.behaviour;
}

class LineEditor : public ::testing::TestWithParam<EditCase> {
 protected:
  MemoryTerminal term;
  Screen screen{term};
};

TEST_P(LineEditor, EditsTheFieldInPlace) {
  const EditCase& c = GetParam();
  // The whole script is queued before editing starts, and its last key must be one that ends
  // editing, or the editor would ask for a key that is not there.
  for (Key k : c.keys.list) term.press(k);
  screen.color(14, 0);
  screen.locate(22, 3);
  std::string text = c.initial;

  int code = edit_line(screen, text);

  EXPECT_EQ(text, c.text);
  EXPECT_EQ(code, c.exit_code);
  EXPECT_EQ(term.clicks, c.clicks);
  EXPECT_EQ(term.beeps, 0);
  EXPECT_EQ(term.keys_left(), 0u);
  // Keys are numbered from zero, so this is the ending key, and the frame and cursor stored for it
  // show the state after the edits and before the editor cleans up.
  std::size_t last = term.keys_read() - 1;
  EXPECT_EQ(term.cursor_at_key(last), (CursorState{22, 3 + c.offset, true}));
  // The field as drawn when the ending key was read, in the caller's colours.
  testing::ExpectedScreen expected;
  expected.put(22, 3, c.text, 14, 0);
  EXPECT_TRUE(testing::same_rows(expected.frame, term.frame_at_key(last), 22, 22));
  // On return the cursor is hidden and stands one column to the left of the field, whatever the
  // last editing position was.
  EXPECT_EQ(screen.cursor(), (CursorState{22, 2, false}));
}

// As wide as the title field in the first case, where typing three characters leaves 72 of these
// blanks, so that the length stays 75.
const std::string kBlankTitle(75, ' ');

// End puts the cursor on the last character, not after it. Typing x in "abcde" then inserts before
// the e and pushes it off, giving "abcdx" with the cursor at offset 5, where further characters
// only click but Backspace still removes the x. Enter returns 0, Up 1, Down -1, Esc 2, PgUp 3,
// PgDn 4 and Tab 5, and Esc does not undo the edits. The text for the codes above 127 is split
// into two literals because a, b and c would otherwise be read as hex digits of the escape before
// them.
INSTANTIATE_TEST_SUITE_P(
    Keys, LineEditor,
    ::testing::Values(
        EditCase{"typing into an empty title inserts and moves the cursor", kBlankTitle,
                 typed("abc") + enter(), "abc" + std::string(72, ' '), 0, 3, 0},
        EditCase{"insert pushes the rest right and the last character falls off", "abcde",
                 ext(scan::kRight) + typed("X") + enter(), "aXbcd", 0, 2, 0},
        EditCase{"Insert switches to overwrite", "abcde",
                 ext(scan::kInsert) + typed("XY") + enter(), "XYcde", 0, 2, 0},
        EditCase{"Insert twice is insert mode again", "abcde",
                 times(2, ext(scan::kInsert)) + typed("X") + enter(), "Xabcd", 0, 1, 0},
        EditCase{"End then a character fills the last column and passes the end", "abcde",
                 ext(scan::kEnd) + typed("x") + enter(), "abcdx", 0, 5, 0},
        EditCase{"a character past the end only clicks", "abcde",
                 ext(scan::kEnd) + typed("xy") + enter(), "abcdx", 0, 5, 1},
        EditCase{"overwrite in the last column, then past the end", "abcde",
                 ext(scan::kInsert) + ext(scan::kEnd) + typed("xyz") + enter(), "abcdx", 0, 5, 2},
        EditCase{"Backspace at the start changes nothing and is silent", "abcde",
                 chr(ascii::kBackspace) + enter(), "abcde", 0, 0, 0},
        EditCase{"Backspace removes the character before the cursor", "abcde",
                 times(2, ext(scan::kRight)) + chr(ascii::kBackspace) + enter(), "acde ", 0, 1, 0},
        EditCase{"Backspace past the end removes the last character", "abcde",
                 ext(scan::kEnd) + typed("x") + chr(ascii::kBackspace) + enter(), "abcd ", 0, 4, 0},
        EditCase{"Delete at the start removes the first character", "abcde",
                 ext(scan::kDelete) + enter(), "bcde ", 0, 0, 0},
        EditCase{"Delete removes the character under the cursor", "abcde",
                 times(2, ext(scan::kRight)) + ext(scan::kDelete) + enter(), "abde ", 0, 2, 0},
        EditCase{"Delete past the end changes nothing", "abcde",
                 ext(scan::kEnd) + typed("x") + ext(scan::kDelete) + enter(), "abcdx", 0, 5, 0},
        EditCase{"Left stops at the start", "abcde",
                 times(2, ext(scan::kLeft)) + typed("x") + enter(), "xabcd", 0, 1, 0},
        EditCase{"Right stops at the last character", "abcde",
                 times(7, ext(scan::kRight)) + enter(), "abcde", 0, 4, 0},
        EditCase{"Home goes back to the start", "abcde",
                 times(3, ext(scan::kRight)) + ext(scan::kHome) + typed("x") + enter(), "xabcd", 0,
                 1, 0},
        EditCase{"Left after passing the end goes back onto the field", "abcde",
                 ext(scan::kEnd) + typed("x") + ext(scan::kLeft) + enter(), "abcdx", 0, 4, 0},
        EditCase{"F1 clicks", "abcde", ext(scan::kF1) + enter(), "abcde", 0, 0, 1},
        EditCase{"other extended keys and control characters click", "abcde",
                 ext(scan::kF10) + ext(30) + chr(1) + chr(10) + enter(), "abcde", 0, 0, 4},
        EditCase{"characters above 127 are typed like any other", "abcde",
                 chr(130) + chr(255) + enter(),
                 "\x82\xff"
                 "abc",
                 0, 2, 0},
        EditCase{"an empty field takes nothing and clicks", "",
                 typed("x") + ext(scan::kEnd) + enter(), "", 0, 0, 1},
        EditCase{"Esc ends with 2 and keeps the edits", "abcde", typed("Z") + chr(ascii::kEsc),
                 "Zabcd", 2, 1, 0},
        EditCase{"Up ends with 1", "abcde", ext(scan::kUp), "abcde", 1, 0, 0},
        EditCase{"Down ends with -1", "abcde", ext(scan::kDown), "abcde", -1, 0, 0},
        EditCase{"PgUp ends with 3", "abcde", ext(scan::kPgUp), "abcde", 3, 0, 0},
        EditCase{"PgDn ends with 4", "abcde", ext(scan::kPgDn), "abcde", 4, 0, 0},
        EditCase{"Tab ends a 35-character field with 5", std::string(35, 'f'), chr(ascii::kTab),
                 std::string(35, 'f'), 5, 0, 0}),
    gux_test::PrintedCaseName());

// A field whose text only stands for an empty value (the fleet's ADT "0.0"): a character
// typed as the first key takes its place; any other first key edits the text shown.
struct ReplaceCase {
  const char* behaviour;
  Keys keys;
  std::string text;
};

void PrintTo(const ReplaceCase& c, std::ostream* os) {
  *os << c.behaviour;
}

class LineEditorReplacing : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(LineEditorReplacing, TakesATypedValueInPlaceOfTheEmptyOne) {
  const ReplaceCase& c = GetParam();
  MemoryTerminal term;
  Screen screen(term);
  for (Key k : c.keys.list) term.press(k);
  screen.locate(5, 55);
  // The text is 15 characters long, blanks included, and so is the field, which is why the
  // expected texts are padded to that length.
  std::string text = "0.0            ";

  // The mode matters only for the first key. With it, typing 300 gives "300" instead of "3000.0".
  edit_line(screen, text, FirstKey::kReplaces);

  EXPECT_EQ(text, c.text);
  EXPECT_EQ(term.keys_left(), 0u);
  EXPECT_EQ(term.frame_at_key(term.keys_read() - 1).text(5, 55, 15), c.text);
}

// Delete first turns "0.0" into ".0", so the 5 typed next goes in front and gives "5.0". Right
// first moves past the zero, so the 5 is inserted there and gives "05.0". Neither key removes the
// rest of the text.
INSTANTIATE_TEST_SUITE_P(
    Keys, LineEditorReplacing,
    ::testing::Values(ReplaceCase{"a typed number replaces it", typed("300") + enter(),
                                  "300            "},
                      ReplaceCase{"Enter alone keeps it", enter(), "0.0            "},
                      ReplaceCase{"Tab alone keeps it", chr(ascii::kTab), "0.0            "},
                      ReplaceCase{"Delete first edits it",
                                  ext(scan::kDelete) + typed("5") + enter(), "5.0            "},
                      ReplaceCase{"a cursor key first, then typing, inserts into it",
                                  ext(scan::kRight) + typed("5") + enter(), "05.0           "}));

TEST(LineEditorField, IsDrawnAtTheCursorInTheCallersColoursWithTheCursorOnItsStart) {
  MemoryTerminal term;
  Screen screen(term);
  term.enter();
  screen.color(0, 7);
  screen.locate(10, 30);
  std::string text = "fleet";

  edit_line(screen, text);

  testing::ExpectedScreen expected;
  expected.put(10, 30, "fleet", 0, 7);
  // Compares the whole screen, so drawing outside the five columns of the field would fail as
  // well.
  EXPECT_TRUE(testing::same_screen(expected.frame, term.frame_at_key(0)));
  EXPECT_EQ(term.cursor_at_key(0), (CursorState{10, 30, true}));
}

TEST(LineEditorField, IsRedrawnAfterEveryKey) {
  MemoryTerminal term;
  Screen screen(term);
  term.type("x").press_ext(scan::kDelete).enter();
  screen.color(14, 0);
  screen.locate(5, 1);
  std::string text = "abc";

  edit_line(screen, text);

  // A frame belongs to the moment its key is read, before that key acts. Frame 0 therefore shows
  // the initial text, frame 1 the effect of x and frame 2 the effect of Delete, which removes the
  // a under the cursor.
  EXPECT_EQ(term.frame_at_key(0).text(5, 1, 3), "abc");
  EXPECT_EQ(term.frame_at_key(1).text(5, 1, 3), "xab");
  EXPECT_EQ(term.frame_at_key(2).text(5, 1, 3), "xb ");
  EXPECT_EQ(term.cursor_at_key(2), (CursorState{5, 2, true}));
}

}  // namespace
}  // namespace gux
