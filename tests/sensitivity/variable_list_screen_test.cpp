/*
 * Draws the list of variables and its number prompt on an in-memory terminal and compares the
 * screen, cell by cell or as text, with one built by hand. The list comes first and leaves the
 * cursor where the prompt starts; tests of the prompt alone place the cursor themselves. Keys are
 * queued beforehand, and the frame at key 0 is the screen before any answer is echoed.
 */
#include "sensitivity/variable_list_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "core/variable_list.h"
#include "platform/cp437.h"
#include "sensitivity/variable_prompt.h"
#include "support/expected_screen.h"
#include "support/test_app.h"

namespace gux {
namespace {

// Characters a to b of the shipped label of V(i), as the list shows them.
std::string piece(const App& app, int i, int a, int b) {
  // Columns count from 1 and b is included. A label that ends before a gives an empty string, and
  // one that ends before b gives what it has.
  const std::string& line = app.labels.input_label(i);
  return a > int(line.size()) ? std::string() : line.substr(size_t(a - 1), size_t(b - a + 1));
}

TEST(ListOfVariables, ShowsTheEntriesInThreeColumnsWithBlackOnGreenNumbers) {
  testing::TestApp t;
  // Other colours and stray text are set first, so the match below also proves that the list
  // clears the screen and chooses its own colours.
  t.screen.color(2, 4);
  t.screen.print_at(5, 5, "left over");
  t.term.type("1").enter();

  show_variable_list(t.app);
  variable_prompt(t.screen, "Enter variable number: ", VariablePromptStyle::kTable);

  testing::ExpectedScreen expected(testing::kWhiteOnBlack);
  expected.put(1, 1, std::string(79, char(cp437::kHorizontal)), 4, 0);
  // Put after the rule, so that the title replaces part of it.
  expected.put(1, 3,
               std::string(1, char(cp437::kVertical)) + " List of Variables " +
                   std::string(1, char(cp437::kVertical)),
               15, 0);
  const int number_cols[] = {1, 31, 61};
  for (int c = 0; c < 3; ++c) {
    for (int r = 1; r <= 22; ++r) {
      // Entries run down each column: c = 1, r = 10 is entry 32, on row 11 from column 31.
      const int k = 22 * c + r;
      const std::string number = " " + std::to_string(k) + " ";
      expected.put(1 + r, number_cols[c], number, 0, 2);
      // 25 characters from column 6 end at column 30, just before the next number; from column 66
      // only 13 are shown, as 25 would run past column 80.
      expected.put(1 + r, number_cols[c] + 5, piece(t.app, variable_input(k), 4, c < 2 ? 28 : 16),
                   15, 0);
    }
  }
  // The prompt follows at row 24, column 1.
  expected.put(24, 1, "Enter variable number: ", 30, 0);
  EXPECT_TRUE(testing::same_screen(expected.frame, t.term.frame_at_key(0)));
  // The prompt is 23 characters long, so the answer starts at column 24.
  EXPECT_EQ(t.term.cursor_at_key(0), (CursorState{24, 24, true}));
}

TEST(ListOfVariables, ThirdColumnShowsThirteenCharactersOfTheLabel) {
  testing::TestApp t;
  t.app.labels.input[103 - 1] = "I  Vehicle speed set by the user (km/h)";
  t.app.labels.input[29 - 1] = "I  Gross vehicle weight of the loaded truck";
  t.term.type("0").enter();
  show_variable_list(t.app);
  variable_prompt(t.screen, "Enter variable number: ", VariablePromptStyle::kTable);
  const Framebuffer& f = t.term.frame_at_key(0);
  // Entry 65 (V(103)) on row 22 from column 66; entry 10 (V(29)) on row 11 from column 6.
  EXPECT_EQ(f.text(22, 61, 20), " 65  Vehicle speed  ");
  EXPECT_EQ(f.text(11, 1, 31), " 10  Gross vehicle weight of t ");  // entry 32 from column 31
}

TEST(VariablePrompt, TheTableStyleShowsPromptAndAnswerInBlinkingYellow) {
  testing::TestApp t;
  t.screen.color(15, 0);
  t.screen.locate(24, 1);
  t.term.type("12").enter();
  EXPECT_EQ(variable_prompt(t.screen, "Enter variable number: ", VariablePromptStyle::kTable), 12);
  testing::ExpectedScreen expected;
  expected.put(24, 1, "Enter variable number: 12", 30, 0);
  EXPECT_TRUE(testing::same_rows(expected.frame, t.screen.frame(), 24, 24));
  // The blinking colour must not stay set for what is printed next.
  EXPECT_EQ(t.screen.fg(), 15);
}

TEST(VariablePrompt,
     TheChartAndMatrixStyleShowsTheAnswerInBrightWhiteAfterABlankAndAsksAgainInFull) {
  testing::TestApp t;
  t.screen.locate(10, 1);
  t.term.type("x").enter().type("7").enter();
  EXPECT_EQ(variable_prompt(t.screen,
                            "Enter FIRST variable number: ", VariablePromptStyle::kChartAndMatrix),
            7);
  // After "Redo from start" the prompt's words come again, in their colour.
  testing::ExpectedScreen expected;
  // The prompt fills columns 1 to 29; the answer's leading blank is at column 30.
  expected.put(10, 1, "Enter FIRST variable number: ", 30, 0)
      .put(10, 30, " x", 15, 0)
      .put(11, 1, "Redo from start", 15, 0)
      .put(12, 1, "Enter FIRST variable number: ", 30, 0)
      .put(12, 30, " 7", 15, 0);
  EXPECT_TRUE(testing::same_rows(expected.frame, t.screen.frame(), 10, 12));
}

}  // namespace
}  // namespace gux
