// Speed prediction: the limiting speeds, their combination, the mean speed and the fixed
// speed, on data sets built from the class defaults.
#include <gtest/gtest.h>

#include <cmath>

#include "model/case_name.h"
#include "model/stages.h"
#include "platform/failure.h"
#include "support/data_sets.h"

namespace gux {
namespace {

using testing::case_name;
using testing::Road;
using testing::vehicle_on_road;

constexpr float kNoLimit = 1E+35f;

double relative_gap(double actual, double expected) {
  return std::fabs(actual - expected) / std::fabs(expected);
}

// The power balance A v^3 + g M (f + grade) v - 736 P, relative to the driving power.
double power_balance(const SpeedStage& s, const InputVector& v, double grade, double speed) {
  const double resisting = 9.81 * s.gross_mass * (s.rolling_coefficient + grade);
  return (s.drag_factor * speed * speed * speed + resisting * speed - 736.0 * v(29)) /
         (736.0 * v(29));
}

struct DriveCase {
  const char* name;
  int vehicle_class;
  float uphill;
  float downhill;
  float load;
  bool three_real_roots;  // b^2 + cd^3 <= 0 downhill
};

// Shown in the test names instead of the case's bytes.
void PrintTo(const DriveCase& c, std::ostream* os) {
  *os << c.name;
}

const DriveCase kDriveCases[] = {
    {"car on a level road", 1, 0, 0, 0, false},
    {"car on a gentle descent", 3, 2, 1, 0, false},
    {"bus on a moderate grade", 5, 5, 5, 2000, false},
    {"truck on a steep descent", 8, 3, 10, 8000, true},
    {"heavy truck on the steepest descent", 10, 12, 12, 25000, true},
};

class DriveLimitedSpeed : public ::testing::TestWithParam<DriveCase> {};

TEST_P(DriveLimitedSpeed, BalancesTheDrivingPowerAndDownhillTakesTheLargestRoot) {
  const DriveCase& c = GetParam();
  DataSet data = vehicle_on_road(c.vehicle_class,
                                 {.roughness = 3, .uphill = c.uphill, .downhill = c.downhill});
  data.v(28) = c.load;
  const SpeedStage s = predict_speeds(data.v);

  // The case goes through the branch it is meant for.
  const double b = data.v(29) / (2.0 * s.drag_factor) * 736;
  const double cd =
      s.gross_mass * (s.rolling_coefficient - s.downhill_grade) / (3.0 * s.drag_factor) * 9.81;
  ASSERT_EQ(b * b + cd * cd * cd <= 0, c.three_real_roots);

  EXPECT_GT(s.drive_limit_up, 0);
  EXPECT_NEAR(power_balance(s, data.v, s.uphill_grade, s.drive_limit_up), 0, 2e-5);
  EXPECT_GT(s.drive_limit_down, 0);
  EXPECT_NEAR(power_balance(s, data.v, -s.downhill_grade, s.drive_limit_down), 0, 2e-5);
  // Beyond the largest root the cubic only grows: no faster speed balances the power.
  EXPECT_GT(power_balance(s, data.v, -s.downhill_grade, s.drive_limit_down * 1.001), 0);
}

INSTANTIATE_TEST_SUITE_P(Model, DriveLimitedSpeed, ::testing::ValuesIn(kDriveCases),
                         case_name<DriveCase>);

struct DownhillRootCase {
  const char* name;
  float b;
  float cd;
  float root;
};

// Shown in the test names instead of the case's bytes.
void PrintTo(const DownhillRootCase& c, std::ostream* os) {
  *os << c.name;
}

// The downhill roots the second model computes, tests/model/independent_model.py --pin.
#include "model/independent_roots.inc"

class DownhillRoot : public ::testing::TestWithParam<DownhillRootCase> {};

TEST_P(DownhillRoot, IsTheLargestRealRootOfTheCubic) {
  const DownhillRootCase& c = GetParam();
  EXPECT_NEAR(drive_limit_downhill(c.b, c.cd), c.root, 2e-6 * c.root);
}

INSTANTIATE_TEST_SUITE_P(Model, DownhillRoot, ::testing::ValuesIn(kDownhillRoots),
                         case_name<DownhillRootCase>);

struct DownhillRootFailure {
  const char* name;
  float b;
  float cd;
  int code;
};

// Shown in the test names instead of the case's bytes.
void PrintTo(const DownhillRootFailure& c, std::ostream* os) {
  *os << c.name;
}

const DownhillRootFailure kDownhillRootFailures[] = {
    // b^2 + cd^3 = 0 with cd < 0: the arc-tangent argument divides by sqrt(1 - x^2) = 0.
    {"double root", 1000, -100, 11},
    // b = cd = 0: the trigonometric solution divides by cd x r.
    {"no power and no net slope", 0, 0, 11},
    // One real root with negative power takes the cube root of s + b < 0.
    {"negative power with one real root", -15000, -300, 5},
};

class DownhillRootFails : public ::testing::TestWithParam<DownhillRootFailure> {};

TEST_P(DownhillRootFails, WithItsCode) {
  try {
    drive_limit_downhill(GetParam().b, GetParam().cd);
    FAIL() << GetParam().name << " did not fail";
  } catch (const Failure& f) {
    EXPECT_EQ(f.code(), GetParam().code);
  }
}

INSTANTIATE_TEST_SUITE_P(Model, DownhillRootFails, ::testing::ValuesIn(kDownhillRootFailures),
                         case_name<DownhillRootFailure>);

TEST(SpeedPrediction, StraightRoadHasNoCurvatureLimitNorRadiusNorSideFriction) {
  DataSet data = vehicle_on_road(8, {.roughness = 4, .curvature = 0});
  const SpeedStage s = predict_speeds(data.v);
  EXPECT_EQ(s.curvature_limit, kNoLimit);
  EXPECT_EQ(s.curve_radius, 0);
  EXPECT_EQ(s.side_friction, 0);
}

TEST(SpeedPrediction, CurveLimitsTheSpeedThroughSideFrictionLessTheLoadAndSuperelevation) {
  // Class 8 paved: V(82) = 0.292, V(83) = 0.094; 5000 kg of load; V(9) = 0.00012 x 100.
  DataSet data = vehicle_on_road(8, {.paved = 1, .roughness = 4, .curvature = 100});
  data.v(28) = 5000;
  const SpeedStage s = predict_speeds(data.v);
  EXPECT_NEAR(s.curve_radius, 573.248388, 1e-4);
  EXPECT_NEAR(s.side_friction, 0.245, 1e-7);
  EXPECT_NEAR(s.curvature_limit, 38.0165311, 2e-5);
}

TEST(SpeedPrediction, DownhillNeedsBrakesOnlyWhenSteeperThanTheRollingResistance) {
  // Class 8 at IRI 3: f = 0.0139 + 2.574 x 3 / 10000 = 0.0146722.
  const SpeedStage gentle = predict_speeds(vehicle_on_road(8, {.roughness = 3, .downhill = 1}).v);
  EXPECT_EQ(gentle.braking_limit, kNoLimit);

  const SpeedStage steep = predict_speeds(vehicle_on_road(8, {.roughness = 3, .downhill = 8}).v);
  // 250 hp x 736 / ((0.08 - f) x 5400 kg x 9.81).
  EXPECT_NEAR(steep.braking_limit, 53.1688201, 2e-5);
  EXPECT_LT(steep.speed_down, steep.braking_limit);
}

TEST(SpeedPrediction, DownhillExactlyAsSteepAsTheRollingResistanceNeedsNoBrakes) {
  DataSet data = vehicle_on_road(5, {.roughness = 3, .downhill = 2});
  data.v(99) = 2;  // f = 2 / 100 + 0 = gd
  data.v(100) = 0;
  const SpeedStage s = predict_speeds(data.v);
  ASSERT_EQ(s.rolling_coefficient, s.downhill_grade);
  EXPECT_EQ(s.braking_limit, kNoLimit);
}

TEST(SpeedPrediction, RoadAndVehicleQuantities) {
  // Class 1: V(99) = 2.18, V(100) = 6.071, V(27) = 960.
  DataSet data = vehicle_on_road(1, {.roughness = 4, .altitude = 1000});
  data.v(28) = 240;
  const SpeedStage s = predict_speeds(data.v);
  EXPECT_FLOAT_EQ(s.roughness_count, 52);
  EXPECT_FLOAT_EQ(s.rolling_coefficient, 0.0242284f);
  EXPECT_FLOAT_EQ(s.air_density, 1.11146009f);
  EXPECT_FLOAT_EQ(s.gross_mass, 1200);
  // 1.11146 x 0.5 x V(32) 0.45 x V(33) 1.8.
  EXPECT_FLOAT_EQ(s.drag_factor, 0.450141337f);
}

TEST(SpeedPrediction, DesiredSpeedTakesTheDesiredSpeedFactor) {
  // Class 1 paved with the reduction: 98.3 km/h x 0.74.
  const SpeedStage s =
      predict_speeds(vehicle_on_road(1, {.paved = 1, .roughness = 2, .reduce_speed = 1}).v);
  EXPECT_NEAR(s.desired_speed * 3.6, 72.742, 1e-4);
}

TEST(SpeedPrediction, DoublingTheRoughnessHalvesTheRoughnessLimitAndLowersTheMeanSpeed) {
  const SpeedStage smooth = predict_speeds(vehicle_on_road(4, {.roughness = 4}).v);
  const SpeedStage rough = predict_speeds(vehicle_on_road(4, {.roughness = 8}).v);
  EXPECT_FLOAT_EQ(rough.roughness_limit, smooth.roughness_limit / 2);
  EXPECT_LT(rough.mean_speed, smooth.mean_speed);
}

struct ShareCase {
  const char* name;
  float uphill_share;
  bool uphill_only;
};

// Shown in the test names instead of the case's bytes.
void PrintTo(const ShareCase& c, std::ostream* os) {
  *os << c.name;
}

class UphillShare : public ::testing::TestWithParam<ShareCase> {};

TEST_P(UphillShare, AllTravelInOneDirectionTakesThatDirectionsSpeed) {
  const SpeedStage s = predict_speeds(
      vehicle_on_road(
          6, {.roughness = 5, .uphill = 6, .downhill = 6, .uphill_share = GetParam().uphill_share})
          .v);
  const float direction = GetParam().uphill_only ? s.speed_up : s.speed_down;
  EXPECT_FLOAT_EQ(s.mean_speed, 3.6f * direction);
}

INSTANTIATE_TEST_SUITE_P(Model, UphillShare,
                         ::testing::Values(ShareCase{"all uphill", 100, true},
                                           ShareCase{"all downhill", 0, false}),
                         case_name<ShareCase>);

TEST(SpeedPrediction, MeanSpeedIsTheHarmonicMeanWeightedByTheShares) {
  const SpeedStage s = predict_speeds(
      vehicle_on_road(6, {.roughness = 5, .uphill = 6, .downhill = 6, .uphill_share = 30}).v);
  EXPECT_LT(relative_gap(s.mean_speed, 3.6 / (0.3 / s.speed_up + 0.7 / s.speed_down)), 1e-6);
  EXPECT_GT(s.speed_down, s.speed_up);
}

struct FixedSpeedCase {
  const char* name;
  float fixed_switch;
  float fixed_speed;
  bool fixed;
};

// Shown in the test names instead of the case's bytes.
void PrintTo(const FixedSpeedCase& c, std::ostream* os) {
  *os << c.name;
}

class FixedSpeed : public ::testing::TestWithParam<FixedSpeedCase> {};

TEST_P(FixedSpeed, ReplacesTheMeanSpeedAndKeepsTheRatioOnlyWhenTheSwitchIsOne) {
  const FixedSpeedCase& c = GetParam();
  DataSet data =
      vehicle_on_road(7, {.roughness = 4, .uphill = 5, .downhill = 5, .uphill_share = 40});
  const SpeedStage predicted = predict_speeds(data.v);
  data.v(102) = c.fixed_switch;
  data.v(103) = c.fixed_speed;
  const SpeedStage s = predict_speeds(data.v);

  // The limiting speeds do not depend on the fixed speed.
  EXPECT_EQ(s.drive_limit_up, predicted.drive_limit_up);
  EXPECT_EQ(s.drive_limit_down, predicted.drive_limit_down);
  EXPECT_EQ(s.braking_limit, predicted.braking_limit);
  EXPECT_EQ(s.roughness_limit, predicted.roughness_limit);
  EXPECT_EQ(s.desired_speed, predicted.desired_speed);
  if (!c.fixed) {
    EXPECT_EQ(s.speed_up, predicted.speed_up);
    EXPECT_EQ(s.speed_down, predicted.speed_down);
    EXPECT_EQ(s.mean_speed, predicted.mean_speed);
    return;
  }
  EXPECT_EQ(s.mean_speed, c.fixed_speed);
  EXPECT_LT(relative_gap(s.speed_up / s.speed_down, predicted.speed_up / predicted.speed_down),
            1e-6);
  EXPECT_LT(relative_gap(3.6 / (0.4 / s.speed_up + 0.6 / s.speed_down), c.fixed_speed), 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Model, FixedSpeed,
                         ::testing::Values(FixedSpeedCase{"switch one at 60", 1, 60, true},
                                           FixedSpeedCase{"switch one at 25", 1, 25, true},
                                           FixedSpeedCase{"switch two", 2, 60, false},
                                           FixedSpeedCase{"switch zero", 0, 60, false}),
                         case_name<FixedSpeedCase>);

}  // namespace
}  // namespace gux
