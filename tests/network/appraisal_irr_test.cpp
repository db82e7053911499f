// The internal rate of return: known roots of streams with one sign change, wherever the
// root lies above -1 (far above 100 % included), streams without a sign change, and
// streams that change sign more than once, with and without a unique rate above 0. The
// roots are worked by the quadratic formula or, in appraisal_hand_worked.py, by Newton's
// method.
#include "network/appraisal_irr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

namespace gux {
namespace {

struct RootCase {
  const char* name;
  std::vector<double> stream;
  double root;
  int sign_changes;
};

void PrintTo(const RootCase& c, std::ostream* os) {
  *os << c.name;
}

class RateOfReturnRoot : public ::testing::TestWithParam<RootCase> {};

TEST_P(RateOfReturnRoot, IsTheRootToTheLastDouble) {
  const RootCase& c = GetParam();
  const RateOfReturn irr = internal_rate_of_return(c.stream);
  EXPECT_NEAR(irr.rate, c.root, 4e-16 * (1 + std::abs(c.root)));
  EXPECT_EQ(irr.sign_changes, c.sign_changes);
  EXPECT_EQ(irr.reason, "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RateOfReturnRoot,
    ::testing::Values(
        RootCase{"OneYear", {-100, 110}, 0.1, 1},
        // 100 y^2 - 60 y - 60 = 0, y = 1 + r: (60 + sqrt(27600)) / 200 - 1
        RootCase{"TwoYears", {-100, 60, 60}, 0.13066238629180749, 1},
        // A loss: (50 + sqrt(18500)) / 200 - 1
        RootCase{"BelowZero", {-100, 50, 40}, -0.069926474563227869, 1},
        // 1331 = 1000 x 1.1^3: zeros inside the stream count as years
        RootCase{"ZerosBetween", {-1000, 0, 0, 1331}, 0.1, 1},
        // Works that start in year 1: the rate is the same as from year 0
        RootCase{"LeadingAndTrailingZeros", {0, -100, 110, 0}, 0.1, 1},
        // 10 = 1 x (1 + r): 900 %, beyond the first upper ends 1, 2, 4 and 8
        RootCase{"FarAbove100Percent", {-1, 10}, 9, 1},
        // 1e6^(1/10) - 1: a cheap job paid back once, after ten years
        RootCase{"TenYears", {-1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1e6}, 2.9810717055349727, 1},
        // Money first, then a cost: the same root as the other way round
        RootCase{"BorrowingFirst", {100, -110}, 0.1, 1},
        RootCase{"NearMinusOne", {-100, 1}, -0.99, 1},
        // Cumulative sums -100, -50, -60, 40 change sign once: the root above 0 (Newton)
        RootCase{"CumulativeSumsChangeOnce", {-100, 50, -10, 100}, 0.15862212610092327, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RateOfReturn, IsEmptyWithItsReasonWhereTheStreamHasNoUniqueRoot) {
  struct Case {
    std::vector<double> stream;
    int sign_changes;
    const char* reason;
  };
  const std::vector<Case> cases = {
      {{0, 500, 500}, 0, "no sign change"},  // no capital: benefits at no cost
      {{-100, -5, -5}, 0, "no sign change"},
      {{0, 0, 0}, 0, "no sign change"},
      {{}, 0, "no sign change"},
      {{-100, 0, 0}, 0, "no sign change"},
      // Roots at 10 % and 20 %: cumulative sums -100, 130, -2
      {{-100, 230, -132}, 2, "changes sign 2 times"},
      // Cumulative sums 50, 40, 60, 55 never change sign
      {{50, -10, 20, -5}, 3, "changes sign 3 times"},
  };
  for (const Case& c : cases) {
    const RateOfReturn irr = internal_rate_of_return(c.stream);
    EXPECT_TRUE(std::isnan(irr.rate)) << c.reason << " " << irr.rate;
    EXPECT_EQ(irr.sign_changes, c.sign_changes) << c.reason;
    EXPECT_EQ(irr.reason, c.reason);
  }
}

TEST(RateOfReturn, OfAStreamThatChangesSignTwiceWithOneChangeOfItsSums) {
  // 100 y^2 - 230 y + 120 = 0 has the roots y = (230 -+ 70) / 200, rates of -20 % and 50 %;
  // the cumulative sums -100, 130, 10 change sign once, so the rate above 0 is unique.
  const RateOfReturn irr = internal_rate_of_return(std::vector<double>{-100, 230, -120});
  EXPECT_EQ(irr.sign_changes, 2);
  EXPECT_NEAR(irr.rate, 0.5, 1e-15);
  EXPECT_EQ(irr.reason, "");
}

// The rule, one plain bisection step after another: the present value times (1 + r)^m by
// Horner's rule, the upper end doubled from 1, bisected until the ends are adjacent
// doubles, and the end nearer the root.
double plain_bisection(const std::vector<double>& stream, double low) {
  const auto value = [&](double rate) {
    double v = 0;
    for (const double a : stream) v = v * (1 + rate) + a;
    return v;
  };
  const auto sign = [](double x) { return (x > 0) - (x < 0); };
  const int low_sign = sign(stream.back());
  double high = 1;
  while (sign(value(high)) == low_sign) high *= 2;
  if (value(high) == 0) return high;
  if (high > 1) low = std::max(low, high / 2);
  for (;;) {
    const double middle = low + (high - low) / 2;
    if (middle <= low || middle >= high) {
      return std::abs(value(high)) < std::abs(value(low)) ? high : low;
    }
    const int s = sign(value(middle));
    if (s == 0) return middle;
    (s == low_sign ? low : high) = middle;
  }
}

// Streams that change sign once, of every size and length, rates near -1 and far above
// 100 %: the rate is the plain bisection's to the bit.
TEST(RateOfReturn, OfAStreamThatChangesSignOnceIsThePlainBisectionsBitForBit) {
  std::vector<std::vector<double>> streams = {
      {-100, 110},
      {-1e15, 1, 1, 1, 1, 1, 1, 1, 1},  // a rate near -1
      {-1e20, 1},
      {-1e300, 1e-10, 1},
      {-1, 1e300},              // far above 100 %
      {-3e-300, 0, 0, 1e-300},  // near underflow
      {-100, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1e30},
  };
  std::mt19937_64 random(27);
  std::uniform_real_distribution<double> unit(0, 1);
  for (int k = 0; k < 20000; ++k) {
    std::vector<double> stream(2 + random() % 30);
    const double scale = std::pow(10, unit(random) * 12 - 2);
    for (size_t t = 0; t < stream.size(); ++t) {
      stream[t] = t == 0 ? -scale : random() % 8 == 0 ? 0 : unit(random) * scale * (k % 3 + 0.05);
    }
    if (stream.back() == 0) stream.back() = scale;
    if (k % 2 == 1) {
      for (double& a : stream) a = -a;  // money first, then costs
    }
    streams.push_back(stream);
  }
  for (const std::vector<double>& stream : streams) {
    const RateOfReturn irr = internal_rate_of_return(stream);
    ASSERT_EQ(irr.sign_changes, 1);
    const double expected = plain_bisection(stream, -1);
    EXPECT_EQ(std::memcmp(&irr.rate, &expected, sizeof(double)), 0)
        << irr.rate << " " << expected << " of " << testing::PrintToString(stream);
  }
}

}  // namespace
}  // namespace gux
