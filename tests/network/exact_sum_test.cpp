// Exact sums: the nearest double to the true sum, whatever the order or the splitting, as
// the network's totals need when pieces are summed on many machines.
#include "network/exact_sum.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace gux {
namespace {

double sum_of(const std::vector<double>& values) {
  ExactSum sum;
  for (const double value : values) sum.add(value);
  return sum.value();
}

TEST(ExactSum, IsTheNearestDoubleOfTheTrueSum) {
  // 1e16 + 1 - 1e16 is 1; a double sum from the left gives 0.
  EXPECT_EQ(sum_of({1e16, 1, -1e16}), 1.0);
  // 0.1 + 0.2 - 0.3, each the double nearest its decimal: the true sum of the three
  // doubles is 2^-55 (worked by hand: in units of 2^-55, 0.1 = 3602879701896397,
  // 0.2 = 7205759403792794, 0.3 = 10808639105689190; Python's math.fsum agrees).
  EXPECT_EQ(sum_of({0.1, 0.2, -0.3}), 0x1p-55);
  // Half-way between two doubles: 1 + 2^-53 ties to the even 1; with 2^-100 more it rounds
  // up to 1 + 2^-52.
  EXPECT_EQ(sum_of({1, 0x1p-53}), 1.0);
  EXPECT_EQ(sum_of({1, 0x1p-53, 0x1p-100}), 1 + 0x1p-52);
  EXPECT_EQ(sum_of({}), 0.0);
}

TEST(ExactSum, DoesNotDependOnTheOrderOrOnHowTheTermsAreSplit) {
  std::vector<double> values;
  for (int k = 1; k <= 2000; ++k) values.push_back(1.0 / k * (k % 3 == 0 ? -1e6 : 1.7));
  const double forward = sum_of(values);
  std::reverse(values.begin(), values.end());
  EXPECT_EQ(sum_of(values), forward);
  ExactSum first, second;
  for (size_t k = 0; k < values.size(); ++k) (k % 7 == 0 ? first : second).add(values[k]);
  ExactSum joined(second.parts());
  joined.add(first);
  EXPECT_EQ(joined.value(), forward);
}

TEST(WrittenValue, IsTheShortestTextOfTheFloatReadAsADouble) {
  EXPECT_EQ(written_value(0.1f), 0.1);
  EXPECT_NE(double(0.1f), 0.1);
  EXPECT_EQ(written_value(109.5f), 109.5);
}

}  // namespace
}  // namespace gux
