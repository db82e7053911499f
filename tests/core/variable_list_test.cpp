#include "core/variable_list.h"

#include <gtest/gtest.h>

#include <optional>

namespace gux {
namespace {

TEST(VariableList, NamesTheInputsOfItsRuns) {
  // (list number, input) at the ends of every run of the list.
  const int pairs[][2] = {{1, 4},   {7, 10},  {8, 27},  {17, 36},  {18, 40},  {23, 45}, {24, 52},
                          {27, 55}, {28, 57}, {29, 58}, {30, 63},  {39, 72},  {40, 74}, {50, 84},
                          {51, 85}, {62, 96}, {63, 99}, {64, 100}, {65, 103}, {66, 2}};
  for (const auto& p : pairs) EXPECT_EQ(variable_input(p[0]), p[1]) << "entry " << p[0];
  // Between the ends the inputs run on one by one.
  for (int k = 40; k < 62; ++k) EXPECT_EQ(variable_input(k + 1), variable_input(k) + 1);
}

TEST(VariableChoice, TheNumberTypedMustLieFromOneTo65AndIsRoundedHalfToEven) {
  struct Case {
    float typed;
    std::optional<int> chosen;
  };
  const Case cases[] = {
      {0, {}}, {0.9f, {}}, {-3, {}},    {65.2f, {}}, {66, {}},  {1e9f, {}},
      {1, 1},  {65, 65},   {64.6f, 65}, {4.5f, 4},   {5.5f, 6}, {1.4f, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(chosen_list_number(c.typed), c.chosen) << c.typed;
  }
  EXPECT_EQ(variable_input(*chosen_list_number(64.6f)), 103);
  EXPECT_EQ(variable_input(*chosen_list_number(4.5f)), 7);
  EXPECT_EQ(variable_input(*chosen_list_number(5.5f)), 9);
}

}  // namespace
}  // namespace gux
