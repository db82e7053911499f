/*
 * Queues typed answers on an in-memory terminal, lets the choice of two variables and their ranges
 * read them, and checks the inputs and limits that come back. The answers must be queued before
 * the call, which reads keys until it returns. The count of keys left then tells whether it
 * stopped where expected, and the frame kept for each key read shows screens that have since been
 * replaced.
 */
#include "sensitivity/range_dialog.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "support/test_app.h"

namespace gux {
namespace {

class MatrixChoice : public ::testing::Test {
 protected:
  void answers(std::initializer_list<std::string> list) {
    for (const std::string& a : list) t.term.type(a).enter();
  }
  // How many times the List of Variables screen was on show when a key was read.
  int list_screens() const {
    // One showing of the list spans a frame for every key typed at it, so only the change from
    // hidden to shown is counted.
    int count = 0;
    bool showing = false;
    for (size_t k = 0; k < t.term.keys_read(); ++k) {
      const bool now = t.term.frame_at_key(k).text(1, 5, 17) == "List of Variables";
      if (now && !showing) ++count;
      showing = now;
    }
    return count;
  }

  testing::TestApp t;
};

TEST_F(MatrixChoice, TwoNumbersAndTwoRangesEachAfterTheListOfVariables) {
  answers({"1", "2", "16", "2", "0", "7"});
  const auto choices = choose_matrix_variables(t.app);
  ASSERT_TRUE(choices.has_value());
  EXPECT_EQ(choices->first.input, 4);
  EXPECT_EQ(choices->first_range.minimum, 2);
  EXPECT_EQ(choices->first_range.maximum, 16);
  EXPECT_EQ(choices->second.input, 5);
  EXPECT_EQ(choices->second_range.maximum, 7);
  EXPECT_EQ(list_screens(), 2);
  EXPECT_EQ(t.term.keys_left(), 0u);
}

TEST_F(MatrixChoice, TheSameNumberTwiceEndsItBeforeTheSecondRange) {
  answers({"5", "0", "1", "5"});
  EXPECT_FALSE(choose_matrix_variables(t.app).has_value());
  EXPECT_EQ(t.term.keys_left(), 0u);  // no second range dialog asked
}

TEST_F(MatrixChoice, NumbersThatDifferAsTypedMayChooseTheSameInput) {
  // 5.2 rounds to 5, so both choose V(8); the numbers still differ as typed, and the second range,
  // 3 to 4, is asked.
  answers({"5", "0", "1", "5.2", "3", "4"});
  const auto choices = choose_matrix_variables(t.app);
  ASSERT_TRUE(choices.has_value());
  EXPECT_EQ(choices->first.input, 8);
  EXPECT_EQ(choices->second.input, 8);
}

TEST_F(MatrixChoice, ANumberOutsideTheListEndsItAtEitherChoice) {
  answers({"66"});
  EXPECT_FALSE(choose_matrix_variables(t.app).has_value());
  answers({"3", "0", "1", "0"});
  EXPECT_FALSE(choose_matrix_variables(t.app).has_value());
  EXPECT_EQ(t.term.keys_left(), 0u);
}

TEST_F(MatrixChoice, TheChartAndMatrixRangeDialogAsksMinimumAndMaximumOnly) {
  answers({"-5", "5"});
  const VariableRange range = range_dialog(t.app, 103);
  EXPECT_EQ(range.minimum, -5);
  EXPECT_EQ(range.maximum, 5);
  EXPECT_EQ(t.screen.frame().text(6, 1, 23), "Enter maximum value: 5 ");
  // Row 8, two below the maximum, would hold a third question.
  EXPECT_EQ(t.screen.frame().text(8), std::string(80, ' '));
}

}  // namespace
}  // namespace gux
