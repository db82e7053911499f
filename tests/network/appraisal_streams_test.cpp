// The appraisal's money: unit costs split into operating and time costs, the rule of a
// half for a realignment and for generated traffic, one section over three years
// (worked in appraisal_hand_worked.py), a stream without a sign change and ratios
// without a denominator, and the benefit-cost ratio agreeing with the NPV.
#include "network/appraisal_streams.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace gux {
namespace {

// Results whose total R(13) is `total` with `time` in the passenger and cargo time
// costs R(18) and R(19), and the rest of the operating costs in fuel R(14) and crew R(17).
ResultVector results(float total, float time) {
  ResultVector r;
  r(13) = total;
  r(14) = total - time - 10;
  r(17) = 10;
  r(18) = time - 20;
  r(19) = 20;
  r(12) = 55;   // the speed is not a cost
  r(25) = 100;  // nor is a share
  return r;
}

void expect_close(double actual, double expected, const char* what) {
  EXPECT_NEAR(actual, expected, 1e-12 * std::abs(expected) + 1e-9) << what;
}

TEST(UnitCosts, CrewIsAnOperatingCostAndPassengerAndCargoTimeAreTime) {
  ResultVector r;
  float value = 1;
  for (int i = 14; i <= 24; ++i) r(i) = value *= 2;  // R(14) = 2 ... R(24) = 2048
  r(13) = 4094;
  r(12) = 1e6f;
  r(26) = 1e6f;
  const UnitCosts costs = unit_costs(r);
  EXPECT_EQ(costs.total, 4094);
  EXPECT_EQ(costs.time, 32 + 64);  // R(18) and R(19)
  EXPECT_EQ(costs.operating, 4094 - 32 - 64);
}

struct HalfRuleCase {
  const char* name;
  float r13_base, time_base, r13_alternative, time_alternative;
  double length_base, length_alternative, traffic_base, traffic_alternative;
  double c0, c1, benefit, operating, time;
};

void PrintTo(const HalfRuleCase& c, std::ostream* os) {
  *os << c.name;
}

class RuleOfAHalf : public ::testing::TestWithParam<HalfRuleCase> {};

TEST_P(RuleOfAHalf, GivesTheUserBenefitAndItsParts) {
  const HalfRuleCase& c = GetParam();
  const TripState base{unit_costs(results(c.r13_base, c.time_base)), c.length_base, c.traffic_base};
  const TripState alternative{unit_costs(results(c.r13_alternative, c.time_alternative)),
                              c.length_alternative, c.traffic_alternative};
  const VehicleYear year = vehicle_year(base, alternative);
  expect_close(year.trip_cost_base, c.c0, "c0");
  expect_close(year.trip_cost_alternative, c.c1, "c1");
  expect_close(year.benefit, c.benefit, "benefit");
  expect_close(year.operating_saving, c.operating, "operating saving");
  expect_close(year.time_saving, c.time, "time saving");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RuleOfAHalf,
    ::testing::Values(
        // c = R13 / 1000 x 2: 0.6 and 0.5; 365 x 0.1 x 1000. Operating 180 and 150 a
        // 1000 vehicle-km: 365 x 0.06 x 1000; time 120 and 100: 365 x 0.04 x 1000.
        HalfRuleCase{"SameRoad", 300, 120, 250, 100, 2, 2, 1000, 1000, 0.6, 0.5, 36500, 21900,
                     14600},
        // A shorter road that costs more a km: c = 0.9 on 3 km and 0.8 on 2.5 km; 365 x 0.1 x
        // 1000. Operating 0.54 and 0.5: 14600; time 0.36 and 0.3: 21900.
        HalfRuleCase{"Realignment", 300, 120, 320, 120, 3, 2.5, 1000, 1000, 0.9, 0.8, 36500, 14600,
                     21900},
        // 1200 vehicles on the new road, 1000 before: the 200 new ones gain half the unit
        // saving, 365 x 0.1 x 1100. Operating 365 x 0.06 x 1100; time 365 x 0.04 x 1100.
        HalfRuleCase{"GeneratedTraffic", 300, 120, 250, 100, 2, 2, 1000, 1200, 0.6, 0.5, 40150,
                     24090, 16060},
        // Both: c = 1.6 on 4 km, 1.35 on 3 km; 365 x 0.25 x 900. Operating 240 and 250 a
        // 1000 vehicle-km: 0.96 and 0.75, 365 x 0.21 x 900; time 160 and 200: 0.64 and
        // 0.6, 365 x 0.04 x 900.
        HalfRuleCase{"RealignmentAndGeneratedTraffic", 400, 160, 450, 200, 4, 3, 800, 1000, 1.6,
                     1.35, 82125, 68985, 13140},
        // A worse road: a negative benefit.
        HalfRuleCase{"Disbenefit", 250, 100, 300, 120, 2, 2, 1000, 1000, 0.5, 0.6, -36500, -21900,
                     -14600}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AppraisalFigures, OfOneSectionOverThreeYearsAreWorkedOutByHand) {
  // The base gets rougher, costing R13 300, 320, 340 a 1000 vehicle-km (of which time
  // 120, 124, 128); the alternative less so, 250, 255, 260 (time 110, 111, 112). 2 km,
  // traffic 1000 growing 5 % a year in both states, as a car (600) and a bus (400) with
  // the same costs. Capital 100 000 against none, maintenance 2000 a year against 5000,
  // residual 20 000; 10 %.
  const std::vector<float> r13_base = {300, 320, 340}, time_base = {120, 124, 128};
  const std::vector<float> r13_alternative = {250, 255, 260}, time_alternative = {110, 111, 112};
  BenefitStream stream(3);
  for (const double share : {600.0, 400.0}) {
    double traffic = share;
    for (int t = 1; t <= 3; ++t) {
      const size_t k = size_t(t - 1);
      const TripState base{unit_costs(results(r13_base[k], time_base[k])), 2, traffic};
      const TripState alternative{unit_costs(results(r13_alternative[k], time_alternative[k])), 2,
                                  traffic};
      stream.add(t, vehicle_year(base, alternative));
      traffic *= 1.05;
    }
  }
  expect_close(stream.benefit(1), 36500, "B(1)");
  expect_close(stream.benefit(2), 49822.5, "B(2)");
  expect_close(stream.benefit(3), 64386, "B(3)");

  const AgencyCosts increment =
      agency_increment({.capital = 0, .road_maintenance = 5000, .residual = 0},
                       {.capital = 100000, .road_maintenance = 2000, .residual = 20000});
  std::vector<double> net_benefit;
  net_benefits(stream, increment, net_benefit);
  ASSERT_EQ(net_benefit.size(), 4u);
  expect_close(net_benefit[0], -100000, "NB(0)");
  expect_close(net_benefit[1], 39500, "NB(1)");
  expect_close(net_benefit[2], 52822.5, "NB(2)");
  expect_close(net_benefit[3], 87386, "NB(3)");

  const AppraisalFigures f = appraise_stream(stream, increment, 0.1);
  expect_close(f.pv_user_benefit, 122731.59278737791, "pv_user_benefit");
  expect_close(f.pv_operating_saving, 98185.274229902323, "pv_operating_saving");
  expect_close(f.pv_time_saving, 24546.318557475581, "pv_time_saving");
  expect_close(f.pv_maintenance_saving, 7460.5559729526676, "pv_maintenance_saving");
  expect_close(f.pv_residual, 15026.296018031555, "pv_residual");
  expect_close(f.pv_capital, 100000, "pv_capital");
  expect_close(f.npv, 45218.444778362136, "npv");
  expect_close(f.bcr, 1.5833648347387808, "bcr");
  expect_close(f.npv_cost_ratio, 0.45218444778362132, "npv_cost_ratio");
  expect_close(f.fyrr, 0.395, "fyrr");
  expect_close(f.switch_benefits, -0.36843361803915686, "switch_benefits");
  expect_close(f.switch_capital, 0.53214633068081341, "switch_capital");
  expect_close(f.irr, 0.30877214428313782, "irr");
  EXPECT_EQ(f.reasons, "");
}

TEST(AppraisalFigures, RatiosWithoutAPositiveDenominatorAreEmptyWithTheirReasons) {
  // No works, only cheaper maintenance (1000 a year less) and benefits of 500 a year: every
  // net benefit is positive, so there is no rate of return, and no capital to divide by.
  BenefitStream stream(2);
  stream.add(1, {.benefit = 500, .operating_saving = 300, .time_saving = 200});
  stream.add(2, {.benefit = 500, .operating_saving = 300, .time_saving = 200});
  const AgencyCosts increment{.capital = 0, .road_maintenance = -1000, .residual = 0};
  const AppraisalFigures f = appraise_stream(stream, increment, 0);
  EXPECT_EQ(f.pv_user_benefit, 1000);
  EXPECT_EQ(f.pv_maintenance_saving, 2000);
  EXPECT_EQ(f.npv, 3000);
  for (const double ratio : {f.bcr, f.npv_cost_ratio, f.irr, f.fyrr, f.switch_capital}) {
    EXPECT_TRUE(std::isnan(ratio)) << ratio;
  }
  EXPECT_EQ(f.switch_benefits, -3);  // the benefits could fall by 300 % and more
  EXPECT_EQ(f.reasons,
            "bcr: the net agency cost is not positive; "
            "npv_cost_ratio: the capital increment is not positive; irr: no sign change; "
            "fyrr: the capital increment is not positive; "
            "switch_capital: the capital less the residual is not positive");

  // An alternative that is the base again: nothing to divide anything by.
  const AppraisalFigures same = appraise_stream(BenefitStream(2), {}, 0.08);
  EXPECT_EQ(same.npv, 0);
  EXPECT_TRUE(std::isnan(same.switch_benefits));
  EXPECT_NE(same.reasons.find("switch_benefits: the user benefit is not positive"),
            std::string::npos)
      << same.reasons;
}

TEST(AppraisalFigures, TheBenefitCostRatioIsAboveOneExactlyWhenTheNpvIsAboveZero) {
  // Benefits of 100 a year for 5 years at 6 % are worth 421.24; works costing 300 to 550
  // with a residual of 50 and maintenance 10 a year more or less.
  for (const double capital : {300.0, 380.0, 420.0, 430.0, 550.0}) {
    for (const double maintenance : {-10.0, 0.0, 10.0}) {
      BenefitStream stream(5);
      for (int t = 1; t <= 5; ++t) stream.add(t, {.benefit = 100});
      const AppraisalFigures f = appraise_stream(stream, {capital, maintenance, 50}, 0.06);
      ASSERT_FALSE(std::isnan(f.bcr)) << capital;
      EXPECT_EQ(f.bcr > 1, f.npv > 0) << capital << " " << maintenance << " " << f.npv;
      // At the switching values the NPV is 0.
      EXPECT_NEAR(f.npv + f.switch_benefits * f.pv_user_benefit, 0, 1e-9);
      EXPECT_NEAR(f.npv - f.switch_capital * (f.pv_capital - f.pv_residual), 0, 1e-9);
    }
  }
}

}  // namespace
}  // namespace gux
