/*
 * Runs the dialog that collects default vehicle characteristics against an in-memory terminal
 * whose keys are queued beforehand. One test compares the whole screen, cell by cell, at the
 * moments the two keys are read; the parameterised one compares the data set and the input page
 * before and after an answer. Both build on the same chain of terminal, screen and app, and the
 * keys must be queued before the call because the dialog reads them while it runs.
 */
#include "shell/collect_defaults_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/memory_terminal.h"
#include "support/expected_screen.h"
#include "support/printed_case_name.h"

namespace gux {
namespace {

class CollectDefaultsScreen : public ::testing::Test {
 protected:
  // The members are built in the order declared, and the screen is constructed from the terminal
  // and the app from the screen, so this order has to stay.
  MemoryTerminal term;
  Screen screen{term};
  App app{screen};
};

std::string repeat(int code, int n) {
  return std::string(std::size_t(n), char(code));
}
std::string ch(int code) {
  return std::string(1, char(code));
}

TEST_F(CollectDefaultsScreen, ShowsTheHeadingTheNoteAndTheQuestionCellByCell) {
  screen.color(10, 1);
  // Fills the screen with a character and colours that the expected screen does not contain, so a
  // cell the dialog leaves alone shows up as a difference.
  for (int row = 1; row <= kScreenRows; ++row) screen.print_at(row, 1, std::string(80, '%'));
  app.data.title = "Gravel road 7";
  app.data.chosen_class = 5;
  term.type("n\r");

  collect_defaults_dialog(app, 5);

  testing::ExpectedScreen expected(testing::kWhiteOnBlack);
  expected.put(1, 1, " VELOMAR version 4.0", 0, 7);
  expected.put(3, 1, "Gravel road 7", 15, 0);
  expected.put(4, 1, repeat(196, 79), 4, 0);
  expected.put(4, 5, ch(179) + "   Page :  2   ", 15, 0);
  expected.put(4, 21, ch(179), 15, 0);
  expected.put(4, 50, ch(179) + "   INPUT   " + ch(179), 15, 0);
  expected.put(8, 1, " Note:", 15, 0);
  expected.put(10, 1, "       This option collects the default vehicle characteristics (D's) and",
               15, 0);
  expected.put(11, 1,
               "sets to zero the remaining vehicle data.  After collecting the default values,", 15,
               0);
  expected.put(12, 1, "enter the remaining required data using the Input or Modify options.", 15,
               0);
  // The corner at column 15 and 50 line characters reach column 65, which puts the right corner at
  // 66, in line with the side on row 19.
  expected.put(18, 15, ch(201) + repeat(205, 50) + ch(187), 15, 0);
  expected.put(19, 15, ch(186), 15, 0);
  expected.put(19, 66, ch(186), 15, 0);
  expected.put(20, 15, ch(200) + repeat(205, 50) + ch(188), 15, 0);
  expected.put(19, 24, "Continue with this procedure? (Y/N) ", 14, 0);
  EXPECT_TRUE(testing::same_screen(expected.frame, term.frame_at_key(0)));
  // The question starts at column 24 and is 36 characters long with its trailing blank, so the
  // answer begins at 24 + 36 = 60.
  EXPECT_EQ(term.cursor_at_key(0), (CursorState{19, 60, true}));

  // The answer is echoed after the question, in yellow.
  expected.put(19, 60, "n", 14, 0);
  EXPECT_TRUE(testing::same_screen(expected.frame, term.frame_at_key(1)));
  EXPECT_EQ(term.keys_left(), 0u);
  EXPECT_EQ(screen.fg(), 15);
  EXPECT_EQ(screen.bg(), 0);
}

struct AnswerCase {
  const char* answer;
  bool accepted;
};

void PrintTo(const AnswerCase& c, std::ostream* os) {
  for (const char* a = c.answer; *a != '\0'; ++a)
    *os << (*a == '\r' ? "<Enter>" : std::string(1, *a));
}

class CollectDefaultsAnswer : public CollectDefaultsScreen,
                              public ::testing::WithParamInterface<AnswerCase> {
 protected:
  void SetUp() override {
    // Everything set, so that what the answer changes shows.
    for (int i = 1; i <= kInputCount; ++i) app.data.v(i) = 12.5f;
    // Differs from the 5 passed to the dialog, so an accepted answer has to change input 13 and a
    // refused one has to leave it.
    app.data.v(3) = 1;
    app.data.v(13) = 3;
    app.data.title = "Old title";
    app.data.chosen_class = 5;  // as vehicle selection leaves it
    app.shell.input_page = 7;
  }
};

TEST_P(CollectDefaultsAnswer, YesCollectsTheClassDefaultsAnythingElseForgetsTheClass) {
  const DataSet before = app.data;
  term.type(GetParam().answer);

  collect_defaults_dialog(app, 5);

  EXPECT_EQ(term.keys_left(), 0u);
  const InputVector& v = app.data.v;
  if (GetParam().accepted) {
    EXPECT_EQ(app.data.chosen_class, 5);
    EXPECT_EQ(v(13), 5);
    EXPECT_EQ(v(27), 8100);
    EXPECT_EQ(v(40), 6);
    EXPECT_EQ(v(101), 0);
    EXPECT_EQ(v(52), 0);
    EXPECT_EQ(v(53), 0);
    EXPECT_EQ(v(55), 0);
    // Inputs 52, 53, 55 and 101 go to zero but 72 keeps the 12.5 from SetUp, so clearing the whole
    // vector would fail here.
    EXPECT_EQ(v(72), 12.5f);
    EXPECT_EQ(app.data.title, "");
    EXPECT_EQ(app.shell.input_page, 2);
  } else {
    EXPECT_EQ(app.data.chosen_class, 0);
    EXPECT_EQ(v, before.v);
    EXPECT_EQ(app.data.title, "Old title");
    EXPECT_EQ(app.shell.input_page, 7);
  }
  EXPECT_EQ(app.data.r, before.r);
}

INSTANTIATE_TEST_SUITE_P(Answers, CollectDefaultsAnswer,
                         ::testing::Values(AnswerCase{"y\r", true}, AnswerCase{"Y\r", true},
                                           AnswerCase{"yes\r", true}, AnswerCase{"n\r", false},
                                           AnswerCase{"N\r", false}, AnswerCase{"no\r", false},
                                           AnswerCase{"\r", false}, AnswerCase{"x\r", false}),
                         gux_test::PrintedCaseName());

}  // namespace
}  // namespace gux
