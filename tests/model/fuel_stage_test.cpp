// Driving resistance, engine speed and fuel, on hand-built speed results so that every
// expected figure can be worked out by hand.
#include <gtest/gtest.h>

#include <cmath>

#include "model/case_name.h"
#include "model/stages.h"

namespace gux {
namespace {

using testing::case_name;

// A 1000 kg vehicle at 10 m/s both ways without air drag: every force is 9810 N times a
// slope, and a power in metric hp is that force / 73.6.
SpeedStage plain_speeds() {
  SpeedStage s;
  s.gross_mass = 1000;
  s.drag_factor = 0;
  s.uphill_share = 0.5f;
  s.speed_up = 10;
  s.speed_down = 10;
  s.drive_limit_down = 10;
  s.mean_speed = 36;
  return s;
}

// Simple fuel coefficients: u0 = 1000 (rate 0.01), 200 per hp and 2 per hp squared for
// positive power, 100 per hp and 1 per hp squared for negative power, lowest -10 hp. With
// V(34) = 2700 rpm and vdd = 10 m/s an engine-speed rule gives n = 100 x the speed in km/h.
InputVector plain_inputs() {
  InputVector v;
  v(13) = 5;
  v(29) = 100;
  v(34) = 2700;
  v(35) = 1;
  v(36) = 1;
  v(88) = 1000;
  v(91) = 200;
  v(93) = 2;
  v(94) = 100;
  v(95) = 1;
  v(96) = -10;
  return v;
}

TEST(Resistance, FlatSectionHasNoGradeForces) {
  SpeedStage s = plain_speeds();
  s.rolling_coefficient = 0.02f;
  s.drag_factor = 2;
  s.speed_down = 20;
  const FuelStage fuel = compute_fuel(plain_inputs(), s);
  EXPECT_EQ(fuel.grade_force_up, 0);
  EXPECT_EQ(fuel.grade_force_down, 0);
  EXPECT_FLOAT_EQ(fuel.rolling_force, 196.2f);
  EXPECT_FLOAT_EQ(fuel.air_force_up, 200);
  EXPECT_FLOAT_EQ(fuel.air_force_down, 800);
  // Powers differ only through the speeds: (196.2 + 200) x 10 / 736 and (196.2 + 800) x 20 / 736.
  EXPECT_FLOAT_EQ(fuel.power_up, 5.38315217f);
  EXPECT_FLOAT_EQ(fuel.power_down, 27.0706522f);
}

TEST(Resistance, DownhillGradeForceIsPositiveAndSubtracted) {
  SpeedStage s = plain_speeds();
  s.uphill_grade = 0.04f;
  s.downhill_grade = 0.06f;
  s.rolling_coefficient = 0.02f;
  const FuelStage fuel = compute_fuel(plain_inputs(), s);
  EXPECT_FLOAT_EQ(fuel.grade_force_up, 392.4f);
  EXPECT_FLOAT_EQ(fuel.grade_force_down, 588.6f);
  EXPECT_FLOAT_EQ(fuel.resistance_up, 588.6f);
  EXPECT_FLOAT_EQ(fuel.resistance_down, -392.4f);
  EXPECT_FLOAT_EQ(fuel.power_down, -5.33152174f);
}

struct DownhillRateCase {
  const char* name;
  float rolling;   // f
  float downhill;  // gd
  float power;     // Pd, hp
  float rate;      // qd
};

// Shown in the test names instead of the case's bytes.
void PrintTo(const DownhillRateCase& c, std::ostream* os) {
  *os << c.name;
}

// Pd = 9810 x (f - gd) x 10 / 736; worked by hand from the coefficients above.
const DownhillRateCase kDownhillRates[] = {
    {"zero power takes the positive form", 0, 0, 0, 0.01f},
    {"positive power", 0.05f, 0, 6.66440217f, 0.0242170895f},
    {"negative power above the lowest counted", 0, 0.05f, -6.66440217f, 0.00377974039f},
    {"negative power below the lowest counted", 0, 0.1f, -13.3288043f, 0.001f},
    {"negative power far below the lowest counted", 0, 0.3f, -39.9864130f, 0.001f},
};

class DownhillFuelRate : public ::testing::TestWithParam<DownhillRateCase> {};

TEST_P(DownhillFuelRate, FollowsTheSignOfThePowerAndStopsAtTheLowestNegativePower) {
  const DownhillRateCase& c = GetParam();
  SpeedStage s = plain_speeds();
  s.rolling_coefficient = c.rolling;
  s.downhill_grade = c.downhill;
  const FuelStage fuel = compute_fuel(plain_inputs(), s);
  EXPECT_NEAR(fuel.power_down, c.power, 2e-6 * std::fabs(c.power));
  EXPECT_NEAR(fuel.fuel_rate_down, c.rate, 2e-6 * c.rate);
  EXPECT_FLOAT_EQ(fuel.zero_power_rate, 1000);
}

INSTANTIATE_TEST_SUITE_P(Model, DownhillFuelRate, ::testing::ValuesIn(kDownhillRates),
                         case_name<DownhillRateCase>);

TEST(Fuel, UphillRateHasNoNegativeBranch) {
  SpeedStage s = plain_speeds();
  s.rolling_coefficient = 0;
  s.uphill_grade = -0.05f;  // a negative power uphill still takes the positive form
  const FuelStage fuel = compute_fuel(plain_inputs(), s);
  EXPECT_FLOAT_EQ(fuel.power_up, -6.66440217f);
  // (200 x -6.6644 + 1000 + 2 x 6.6644^2) / 100000.
  EXPECT_FLOAT_EQ(fuel.fuel_rate_up, -0.00244051922f);
}

TEST(Fuel, PerThousandKmWeighsEachDirectionsRateOverItsSpeedTimesBothFactors) {
  SpeedStage s = plain_speeds();
  s.rolling_coefficient = 0.05f;
  InputVector v = plain_inputs();
  v(35) = 0.7f;
  v(36) = 1.16f;
  const FuelStage fuel = compute_fuel(v, s);
  // Both directions at 0.0242171: (0.5 x q / 10 + 0.5 x q / 10) x 1000 x 0.7 x 1.16.
  EXPECT_NEAR(fuel.fuel, 1.96642767, 4e-6);
}

TEST(Fuel, QuadraticEngineSpeedTermEntersTheZeroPowerRate) {
  InputVector v = plain_inputs();
  v(89) = 0.5f;
  v(90) = 0.01f;
  const FuelStage fuel = compute_fuel(v, plain_speeds());
  // 1000 + 0.5 x 2700 + 0.01 x 2700^2.
  EXPECT_FLOAT_EQ(fuel.zero_power_rate, 75250);
}

struct EngineSpeedCase {
  const char* name;
  float vehicle_class;
  float rule;    // V(101)
  float power;   // V(29), hp
  float mean;    // S, km/h
  float engine;  // n, rpm
};

// Shown in the test names instead of the case's bytes.
void PrintTo(const EngineSpeedCase& c, std::ostream* os) {
  *os << c.name;
}

// n = 2700 / (10 x 2.7) x the reference speed = 100 x the reference speed. Rule 2 with an
// uphill power of 1 hp: T = 3.6 x (10 x 1100 / 3600 + 1.8 / ((k - 1.5) x Pr) x 10 x 0.7355),
// Pr = V(29) x 0.7355 / 0.7, k = Pr x 0.03 + 1.5 held within 4 to 10.
const EngineSpeedCase kEngineSpeeds[] = {
    {"rule 1 class 1 below 45 uses 45", 1, 1, 100, 44.9f, 4500},
    {"rule 1 class 1 at 45 uses the mean speed", 1, 1, 100, 45, 4500},
    {"rule 1 class 1 above 45 uses the mean speed", 1, 1, 100, 50, 5000},
    {"rule 1 class 2 below 55 uses 55", 2, 1, 100, 54.9f, 5500},
    {"rule 1 class 3 above 55 uses the mean speed", 3, 1, 100, 60, 6000},
    {"rule 1 class 4 keeps the engine speed", 4, 1, 100, 20, 2700},
    {"rule 1 class 8 keeps the engine speed", 8, 1, 100, 20, 2700},
    {"no rule keeps the engine speed", 1, 0, 100, 20, 2700},
    {"rule 3 keeps the engine speed", 2, 3, 100, 20, 2700},
    {"rule 2 class 5 keeps the engine speed", 5, 2, 100, 5, 2700},
    {"rule 2 with 300 hp limits k to 10", 1, 2, 300, 5, 1101.77882f},
    {"rule 2 with 30 hp raises k to 4", 2, 2, 30, 5, 1160.48f},
    {"rule 2 with 150 hp between the limits", 3, 2, 150, 5, 1106.39565f},
    {"rule 2 above the threshold uses the mean speed", 3, 2, 150, 20, 2000},
};

class EngineSpeed : public ::testing::TestWithParam<EngineSpeedCase> {};

TEST_P(EngineSpeed, FollowsTheRuleForTheClass) {
  const EngineSpeedCase& c = GetParam();
  InputVector v = plain_inputs();
  v(13) = c.vehicle_class;
  v(101) = c.rule;
  v(29) = c.power;
  SpeedStage s = plain_speeds();
  s.gross_mass = 0;
  s.drag_factor = 0.736f;  // 73.6 N at 10 m/s: 1 hp uphill
  s.mean_speed = c.mean;
  const FuelStage fuel = compute_fuel(v, s);
  ASSERT_NEAR(fuel.power_up, 1, 1e-6);
  EXPECT_NEAR(fuel.engine_speed, c.engine, 2e-6 * c.engine);
}

INSTANTIATE_TEST_SUITE_P(Model, EngineSpeed, ::testing::ValuesIn(kEngineSpeeds),
                         case_name<EngineSpeedCase>);

}  // namespace
}  // namespace gux
