// The state of each year of an analysis period: roughness by its progression within the
// limits of V4, traffic by its growth and which rate of growth holds, and the years that
// share a model run.
#include "network/appraisal_years.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

namespace gux {
namespace {

struct RoughnessCase {
  const char* name;
  float first_year;
  RoughnessProgression progression;
  std::vector<float> expected;
};

void PrintTo(const RoughnessCase& c, std::ostream* os) {
  *os << c.name;
}

class RoughnessByYear : public ::testing::TestWithParam<RoughnessCase> {};

TEST_P(RoughnessByYear, FollowsTheProgressionWithinTheLimitsOfV4) {
  const RoughnessCase& c = GetParam();
  std::vector<float> roughness = {99, 99, 99, 99, 99, 99};  // replaced, not appended to
  roughness_by_year(c.first_year, c.progression, int(c.expected.size()), roughness);
  EXPECT_EQ(roughness, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RoughnessByYear,
    ::testing::Values(RoughnessCase{"NoProgression", 4, {}, {4, 4, 4}},
                      // 3, 3 x 1.1 + 0.5, 3 x 1.21 + 1.0
                      RoughnessCase{"GrowthAndIncrease", 3, {0.1, 0.5}, {3, 3.8f, 4.63f}},
                      // 20, 24, 28.8 held at 25
                      RoughnessCase{"HeldAt25", 20, {0.2, 0}, {20, 24, 25, 25}},
                      // 2, 1, 0.5 held at 1
                      RoughnessCase{"HeldAt1", 2, {-0.5, 0}, {2, 1, 1}},
                      RoughnessCase{"FallingByAnIncrease", 3, {0, -1}, {3, 2, 1, 1}},
                      // A period of one year: V4 whatever the progression.
                      RoughnessCase{"OneYear", 2.5f, {0.06, 0.3}, {2.5f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RoughnessByYear, IsCompoundedInDoubleAndRoundedOnce) {
  // 1.1 x 1.01^29 is 1.46795428 in double; compounding in float drifts to 1.46795380.
  std::vector<float> roughness;
  roughness_by_year(1.1f, {0.01, 0}, 30, roughness);
  ASSERT_EQ(roughness.size(), 30u);
  EXPECT_EQ(roughness[29], float(double(1.1f) * std::pow(1.01, 29)));
  EXPECT_NE(roughness[29], 1.4679538f);
}

TEST(TrafficByYear, GrowsByCompoundGrowth) {
  std::vector<double> traffic;
  traffic_by_year(1000, 0.05, 3, traffic);
  EXPECT_EQ(traffic, (std::vector<double>{1000, 1050, 1102.5}));
  traffic_by_year(250, 0, 2, traffic);
  EXPECT_EQ(traffic, (std::vector<double>{250, 250}));
}

TEST(TrafficGrowth, TheSectionsRateBeforeTheVehiclesBeforeEveryVehicles) {
  struct Case {
    std::optional<double> section, vehicle, every_vehicle;
    double expected;
  };
  const std::vector<Case> cases = {
      {0.01, 0.02, 0.03, 0.01},
      {std::nullopt, 0.02, 0.03, 0.02},
      {std::nullopt, std::nullopt, 0.03, 0.03},
      {std::nullopt, std::nullopt, std::nullopt, 0},
      {0, 0.02, 0.03, 0},  // a section's 0 is a rate like any other
      {std::nullopt, -0.01, 0.03, -0.01},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(traffic_growth(c.section, c.vehicle, c.every_vehicle), c.expected)
        << c.section.value_or(NAN) << " " << c.vehicle.value_or(NAN) << " "
        << c.every_vehicle.value_or(NAN);
  }
}

TEST(YearRuns, YearsOfEqualRoughnessShareOneRun) {
  YearRuns runs;
  // Roughness falls after a patch and rises again: 3.8 recurs after 25.
  const std::vector<float> roughness = {3, 3.8f, 3.8f, 25, 25, 3.8f, 3, 4};
  runs.plan(roughness);
  EXPECT_EQ(runs.roughness, (std::vector<float>{3, 3.8f, 25, 4}));
  EXPECT_EQ(runs.run_of_year, (std::vector<int>{0, 1, 1, 2, 2, 1, 0, 3}));

  // Planned again for another state, nothing of the first plan is left.
  runs.plan(std::vector<float>{5, 5, 5});
  EXPECT_EQ(runs.roughness, (std::vector<float>{5}));
  EXPECT_EQ(runs.run_of_year, (std::vector<int>{0, 0, 0}));
}

TEST(YearRuns, RoughnessThatRisesEveryYearNeedsARunEachYear) {
  std::vector<float> roughness;
  roughness_by_year(2, {0.03, 0.1}, 20, roughness);
  YearRuns runs;
  runs.plan(roughness);
  EXPECT_EQ(runs.roughness, roughness);
  for (int t = 0; t < 20; ++t) EXPECT_EQ(runs.run_of_year[size_t(t)], t);
}

}  // namespace
}  // namespace gux
