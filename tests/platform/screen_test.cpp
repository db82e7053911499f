/*
 * Drives a Screen over a MemoryTerminal and checks the cells, cursor position and answers that
 * result. Tests that print or clear read the frame back by row and column, both counted from 1 on
 * a grid of 25 by 80. Tests that read keys must type the script first, because a read past its end
 * throws instead of waiting.
 */
#include <gtest/gtest.h>

#include "platform/line_prompt.h"
#include "platform/memory_terminal.h"
#include "platform/screen.h"
#include "support/printed_case_name.h"

namespace gux {
namespace {

TEST(Screen, PrintWritesTextAndColourFromTheCursor) {
  MemoryTerminal term;
  Screen screen(term);
  // Adding 16 to the foreground asks for blinking: 30 is stored as colour 14 with blink set.
  screen.color(16 + 14, 4);
  screen.print_at(3, 10, "ab");
  const Cell& a = screen.frame().at(3, 10);
  EXPECT_EQ(a.ch, 'a');
  EXPECT_EQ(a.fg, 14);
  EXPECT_EQ(a.bg, 4);
  EXPECT_TRUE(a.blink);
  EXPECT_EQ(screen.frame().at(3, 11).ch, 'b');
  EXPECT_EQ(screen.col(), 12);
}

TEST(Screen, PrintWrapsAfterColumn80AndScrollsAtTheBottom) {
  MemoryTerminal term;
  Screen screen(term);
  // Columns 79 and 80 take x and y, so z wraps to row 2; the scroll checks below follow that z.
  screen.print_at(1, 79, "xyz");
  EXPECT_EQ(screen.frame().text(1, 79, 2), "xy");
  EXPECT_EQ(screen.frame().at(2, 1).ch, 'z');

  screen.print_at(25, 80, "A");  // fills the last cell without scrolling
  EXPECT_EQ(screen.frame().at(25, 80).ch, 'A');
  EXPECT_EQ(screen.frame().at(2, 1).ch, 'z');
  screen.print("B");  // wraps past the bottom: everything moves up a row
  EXPECT_EQ(screen.frame().at(1, 1).ch, 'z');
  EXPECT_EQ(screen.frame().at(24, 80).ch, 'A');
  EXPECT_EQ(screen.frame().at(25, 1).ch, 'B');
}

TEST(Screen, ClsFillsWithTheCurrentBackground) {
  MemoryTerminal term;
  Screen screen(term);
  screen.color(15, 1);
  screen.cls();
  // The last cell would show a fill that stopped short; the blanks take the current foreground 15
  // as well.
  EXPECT_EQ(screen.frame().at(25, 80), (Cell{' ', 15, 1, false}));
  EXPECT_EQ(screen.row(), 1);
  EXPECT_EQ(screen.col(), 1);
}

TEST(MemoryTerminal, RunningOutOfKeysFailsTheTest) {
  MemoryTerminal term;
  Screen screen(term);
  term.type("a");
  EXPECT_EQ(screen.read_key(), Key::chr('a'));
  EXPECT_THROW(screen.read_key(), KeyScriptExhausted);
}

// The answer and the echo are separate because they can differ: leading blanks stay on the screen
// but are dropped from the answer.
struct PromptCase {
  const char* keys;
  const char* answer;
  const char* echo;  // what row 5 shows after the prompt "? "
};

// Shown in the test names instead of the case's bytes.
void PrintTo(const PromptCase& c, std::ostream* os) {
  *os << "keys=" << ::testing::PrintToString(std::string(c.keys)) << " "
      << "answer=" << ::testing::PrintToString(std::string(c.answer)) << " "
      << "echo=" << ::testing::PrintToString(std::string(c.echo));
}

class LinePrompt : public ::testing::TestWithParam<PromptCase> {};

TEST_P(LinePrompt, EchoesAndEditsTheAnswer) {
  MemoryTerminal term;
  Screen screen(term);
  term.type(GetParam().keys);
  screen.locate(5, 1);
  EXPECT_EQ(line_prompt(screen, "? "), GetParam().answer);
  std::string expected = std::string("? ") + GetParam().echo;
  // Reads two columns past the expected text to catch leftovers of erased input: after "ab", Esc
  // and "c", a "b" remaining in column 4 would fail the match.
  EXPECT_EQ(screen.frame().text(5, 1, int(expected.size()) + 2), expected + "  ");
}

// The Esc case splits its literal because a hex escape takes in every hex digit that follows, and
// "c" is one.
INSTANTIATE_TEST_SUITE_P(Cases, LinePrompt,
                         ::testing::Values(PromptCase{"abc\r", "abc", "abc"},  // plain answer
                                           PromptCase{"\r", "", ""},           // Enter alone
                                           PromptCase{"  yes\r", "yes",
                                                      "  yes"},  // leading blanks dropped
                                           PromptCase{"ab\bc\r", "ac", "ac"},  // Backspace edits
                                           PromptCase{"\b\bx\r", "x", "x"},  // Backspace on nothing
                                           PromptCase{"ab\x1b"
                                                      "c\r",
                                                      "c", "c"}),
                         gux_test::PrintedCaseName());  // Esc empties the line

}  // namespace
}  // namespace gux
