#include "analyses/least_squares.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <ostream>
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

// Costs as the coefficients table rounds them, for IRI 2 to 20, and what the fits of
// them give: tests/analyses/derive_fit_cases.py solves each fit exactly and rounds the
// results to single precision.
constexpr std::array<float, 19> kOnQuadratic = {
    1.6044f, 1.6069f, 1.6096f, 1.6125f, 1.6156f, 1.6189f, 1.6224f, 1.6261f, 1.6300f, 1.6341f,
    1.6384f, 1.6429f, 1.6476f, 1.6525f, 1.6576f, 1.6629f, 1.6684f, 1.6741f, 1.6800f};
constexpr std::array<float, 19> kNearQuadratic = {
    1.3265f, 1.3302f, 1.3341f, 1.3382f, 1.3427f, 1.3474f, 1.3523f, 1.3575f, 1.3630f, 1.3687f,
    1.3747f, 1.3810f, 1.3875f, 1.3942f, 1.4013f, 1.4086f, 1.4161f, 1.4239f, 1.4320f};

struct CloseFitCase {
  const char* costs_name;
  const std::array<float, 19>* costs;
  bool logarithm;  // the exponential block's fit of the logarithm, K = 1; else quadratic
  std::vector<float> coefficients;
  float r_squared;
  float standard_error;
};

void PrintTo(const CloseFitCase& c, std::ostream* os) {
  *os << c.costs_name << (c.logarithm ? ", logarithm" : ", quadratic");
}

class CloseFit : public ::testing::TestWithParam<CloseFitCase> {};

// Summed in single precision, these fits showed R squared above 1 (1.0012 for the costs on
// the quadratic) and standard errors many times too large.
TEST_P(CloseFit, GivesTheResultsOfTheExactFitAndRSquaredNeverAbove1) {
  const CloseFitCase& c = GetParam();
  std::vector<Observation> data;
  for (int s = 0; s < 19; ++s) {
    const float iri = float(s + 2);
    const float y = (*c.costs)[size_t(s)];
    data.push_back(c.logarithm ? Observation{float(std::log(y)), {iri}}
                               : Observation{y, {iri, iri * iri}});
  }
  const Fit fit = least_squares_fit(data, c.logarithm ? 1 : 2);
  ASSERT_EQ(fit.coefficients.size(), c.coefficients.size());
  for (size_t j = 0; j < c.coefficients.size(); ++j) {
    EXPECT_FLOAT_EQ(fit.coefficients[j], c.coefficients[j]) << "coefficient " << j;
  }
  EXPECT_FLOAT_EQ(fit.r_squared, c.r_squared);
  EXPECT_LE(fit.r_squared, 1.0f);
  EXPECT_FLOAT_EQ(fit.standard_error, c.standard_error);
}

INSTANTIATE_TEST_SUITE_P(
    Costs, CloseFit,
    ::testing::Values(
        CloseFitCase{"on a quadratic",
                     &kOnQuadratic,
                     false,
                     {1.600000023841858f, 0.0019999993965029716f, 0.00010000012844102457f},
                     1.0f,
                     4.2846899361848045e-08f},
        CloseFitCase{"on a quadratic",
                     &kOnQuadratic,
                     true,
                     {0.46464353799819946f, 0.0025620947126299143f},
                     0.9880385398864746f,
                     0.001632348052226007f},
        CloseFitCase{"near a quadratic",
                     &kNearQuadratic,
                     false,
                     {1.3200030326843262f, 0.002998963464051485f, 0.0001300311996601522f},
                     0.9999992847442627f,
                     2.9746970540145412e-05f},
        CloseFitCase{"near a quadratic",
                     &kNearQuadratic,
                     true,
                     {0.2695823907852173f, 0.004260733723640442f},
                     0.9904752373695374f,
                     0.0024193718563765287f}));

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
