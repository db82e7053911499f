#include "analyses/least_squares.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "analyses/cost_coefficients.h"
#include "platform/failure.h"

namespace gux {
namespace {

// The 19 roughness values 2 to 20 and y from them.
template <typename F>
std::vector<Observation> points(F y, bool squared) {
  std::vector<Observation> data;
  for (int x = 2; x <= 20; ++x) {
    data.push_back({float(y(x)), {float(x), squared ? float(x * x) : 0.0f}});
  }
  return data;
}

TEST(LeastSquaresFit, FindsTheQuadraticThatThePointsLieOn) {
  const auto data = points([](int x) { return 0.1 + 0.01 * x + 0.001 * x * x; }, true);
  const Fit fit = least_squares_fit(data, 2);
  ASSERT_EQ(fit.coefficients.size(), 3u);
  EXPECT_NEAR(fit.coefficients[0], 0.1, 1e-4);
  EXPECT_NEAR(fit.coefficients[1], 0.01, 1e-5);
  EXPECT_NEAR(fit.coefficients[2], 0.001, 1e-6);
  EXPECT_NEAR(fit.r_squared, 1.0, 1e-3);
  EXPECT_NEAR(fit.standard_error, 0.0, 1e-3);
}

TEST(LeastSquaresFit, FindsTheLineThatThePointsLieOn) {
  const auto data = points([](int x) { return -1.5 + 0.0625 * x; }, false);
  const Fit fit = least_squares_fit(data, 1);
  ASSERT_EQ(fit.coefficients.size(), 2u);
  EXPECT_NEAR(fit.coefficients[0], -1.5, 1e-5);
  EXPECT_NEAR(fit.coefficients[1], 0.0625, 1e-6);
  EXPECT_NEAR(fit.r_squared, 1.0, 1e-5);
  EXPECT_NEAR(fit.standard_error, 0.0, 1e-4);
}

TEST(LeastSquaresFit, MeasuresTheScatterAboutTheLine) {
  // y = x + 1 and x - 1 in turn for x = 2 to 20; worked in double precision by the
  // textbook formulas: a = 1/19, b = 1, SSE / 17 = 1.0557230^2, R squared = 0.9678284.
  std::vector<Observation> data;
  for (int x = 2; x <= 20; ++x) data.push_back({float(x + (x % 2 == 0 ? 1 : -1)), {float(x)}});
  const Fit fit = least_squares_fit(data, 1);
  EXPECT_NEAR(fit.coefficients[0], 0.0526316, 1e-4);
  EXPECT_NEAR(fit.coefficients[1], 1.0, 1e-5);
  EXPECT_NEAR(fit.standard_error, 1.0557230, 1e-4);
  EXPECT_NEAR(fit.r_squared, 0.9678284, 1e-5);
}

TEST(LeastSquaresFit, AZeroPivotEndsTheFitWithEveryResultZero) {
  // A regressor that never changes makes the second pivot exactly 0.
  std::vector<Observation> data;
  for (int i = 0; i < 19; ++i) data.push_back({float(i), {2.0f}});
  const Fit fit = least_squares_fit(data, 1);
  EXPECT_EQ(fit.coefficients, (std::vector<float>{0, 0}));
  EXPECT_EQ(fit.r_squared, 0);
  EXPECT_EQ(fit.standard_error, 0);
}

TEST(LeastSquaresFit, EqualCostsGiveRSquaredOneAndNoStandardErrorInsteadOfDividingByZero) {
  // 0.2892 summed 19 times is not 19 x 0.2892 in single precision, so the total sum of
  // squares comes out as rounding noise rather than 0: the rule must not rest on it.
  for (float cost : {0.2892f, 1.0f, 0.0f}) {
    const auto data = points([cost](int) { return cost; }, true);
    const Fit fit = least_squares_fit(data, 2);
    EXPECT_EQ(fit.r_squared, 1) << cost;
    EXPECT_EQ(fit.standard_error, 0) << cost;
    EXPECT_NEAR(fit.coefficients[0], cost, 1e-4) << cost;
    EXPECT_FALSE(std::isnan(fit.coefficients[1])) << cost;
  }
}

TEST(ExponentialFit, ACostOfZeroOrLessIsValueOutOfRange) {
  for (float bad : {0.0f, -0.0001f}) {
    std::vector<CoefficientRow> rows(19);
    for (int s = 0; s < 19; ++s) {
      rows[size_t(s)].iri = float(s + 2);
      rows[size_t(s)].cost = 0.3f;
    }
    rows[7].cost = bad;
    try {
      exponential_fit(rows);
      ADD_FAILURE() << "no failure for a cost of " << bad;
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.code(), failure_code::kValueOutOfRange);
    }
  }
}

TEST(ExponentialFit, FitsTheLogarithmOfTheCost) {
  std::vector<CoefficientRow> rows;
  for (int iri = 2; iri <= 20; ++iri) {
    CoefficientRow row;
    row.iri = float(iri);
    row.cost = float(std::exp(-1.25 + 0.05 * iri));
    rows.push_back(row);
  }
  const Fit fit = exponential_fit(rows);
  EXPECT_NEAR(fit.coefficients[0], -1.25, 1e-4);
  EXPECT_NEAR(fit.coefficients[1], 0.05, 1e-5);
  EXPECT_NEAR(fit.r_squared, 1, 1e-4);
}

}  // namespace
}  // namespace gux
