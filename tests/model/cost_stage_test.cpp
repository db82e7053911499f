// Consumption per 1000 vehicle-km: tires by class, time, utilisation and service life,
// capital, maintenance parts and labour, on hand-built inputs with figures worked by hand.
#include <gtest/gtest.h>

#include <cmath>

#include "model/case_name.h"
#include "model/stages.h"

namespace gux {
namespace {

using testing::case_name;

void expect_close(float actual, double expected, double relative = 5e-6) {
  EXPECT_NEAR(actual, expected, relative * std::fabs(expected));
}

// A 10000 kg vehicle with 6 tires, 3000 N uphill and 1000 N downhill, at 50 km/h.
struct Scenario {
  InputVector v;
  SpeedStage speed;
  FuelStage fuel;

  Scenario() {
    v(13) = 5;
    v(40) = 6;
    v(41) = 7.6f;
    v(42) = 0.15f;
    v(43) = 2.39f;
    v(44) = 0.164f;
    v(45) = 12.78f;
    v(52) = 40000;
    v(53) = 1000;
    v(54) = 0.5f;
    v(55) = 10;
    v(57) = 200000;
    v(71) = 12;
    v(74) = 0.483f;
    v(75) = 1.77f;
    v(76) = 3.56f;
    v(77) = 190;
    v(78) = 293.44f;
    v(79) = 0.517f;
    v(80) = 0.0055f;
    v(81) = 3.07f;
    speed.roughness_count = 65;
    speed.uphill_share = 0.5f;
    speed.gross_mass = 10000;
    speed.mean_speed = 50;
    fuel.resistance_up = 3000;
    fuel.resistance_down = 1000;
  }
  CostStage run() const { return compute_consumption(v, speed, fuel); }
};

struct TireLineCase {
  const char* name;
  float vehicle_class;
  float roughness_count;
  double rate;
};

// Shown in the test names instead of the case's bytes.
void PrintTo(const TireLineCase& c, std::ostream* os) {
  *os << c.name;
}

// et = 0.0114 + 0.000137 x Q, at most 0.0388 (reached at Q = 200).
const TireLineCase kTireLines[] = {
    {"class 3 at IRI 2", 3, 26, 0.014962},
    {"class 3 at IRI 17 is capped", 3, 221, 0.0388},
    {"class 1 where the line reaches the cap", 1, 200, 0.0388},
    {"class 4 on a perfect road", 4, 0, 0.0114},
    {"class 2 just below the cap", 2, 199, 0.038663},
};

class LightVehicleTires : public ::testing::TestWithParam<TireLineCase> {};

TEST_P(LightVehicleTires, FollowTheRoughnessLineAndLeaveTheTreadWearQuantitiesZero) {
  Scenario s;
  s.v(13) = GetParam().vehicle_class;
  s.v(40) = 4;
  s.speed.roughness_count = GetParam().roughness_count;
  const CostStage c = s.run();
  expect_close(c.tire_rate, GetParam().rate);
  expect_close(c.tires, 4 * GetParam().rate);
  EXPECT_EQ(c.wheel_resistance_sq, 0);
  EXPECT_EQ(c.wheel_load, 0);
  EXPECT_EQ(c.tread_wear_rate, 0);
  EXPECT_EQ(c.retreads, 0);
  EXPECT_EQ(c.tread_life, 0);
}

INSTANTIATE_TEST_SUITE_P(Model, LightVehicleTires, ::testing::ValuesIn(kTireLines),
                         case_name<TireLineCase>);

TEST(HeavyVehicleTires, WearFromTheMeanSquaredResistancePerWheel) {
  Scenario s;
  s.v(8) = 60;
  const CostStage c = s.run();
  // (0.5 x 3000^2 + 0.5 x 1000^2) / 36; 10000 / 6 x 9.81; 12.78 / (Wl x 1000) x Fsq + 0.164.
  expect_close(c.wheel_resistance_sq, 138888.889);
  expect_close(c.wheel_load, 16350);
  expect_close(c.tread_wear_rate, 0.272562691);
  // 3.39 x exp(-0.00248 x 65 - 0.00118 x 60) - 1; (nr + 1) x 7.6 / tw; (0.15 nr + 1) / tl + 0.0027.
  expect_close(c.retreads, 1.68808736);
  expect_close(c.tread_life, 74.9532661);
  expect_close(c.tire_rate, 0.0194199265);
  expect_close(c.tires, 0.116519559);
}

struct RetreadCurvatureCase {
  const char* name;
  float curvature;
  double retreads;
};

// Shown in the test names instead of the case's bytes.
void PrintTo(const RetreadCurvatureCase& c, std::ostream* os) {
  *os << c.name;
}

// nr = 3.39 x exp(-0.00248 x 65 - 0.00118 x C) - 1 with C = V(8) limited to 300.
const RetreadCurvatureCase kRetreadCurvatures[] = {
    {"beyond 300 counts as 300", 450, 1.02512195},
    {"300 itself", 300, 1.02512195},
    {"just below 300 counts as it is", 299, 1.02751301},
    {"straight road", 0, 1.88530300},
};

class RetreadCurvature : public ::testing::TestWithParam<RetreadCurvatureCase> {};

TEST_P(RetreadCurvature, CountsTheCurvatureUpTo300) {
  Scenario s;
  s.v(13) = 8;
  s.v(8) = GetParam().curvature;
  expect_close(s.run().retreads, GetParam().retreads);
}

INSTANTIATE_TEST_SUITE_P(Model, RetreadCurvature, ::testing::ValuesIn(kRetreadCurvatures),
                         case_name<RetreadCurvatureCase>);

TEST(HeavyVehicleTires, ClassJustAboveFourTakesTheTreadWearRule) {
  Scenario s;
  s.v(13) = 4.5f;
  const CostStage c = s.run();
  EXPECT_GT(c.tread_life, 0);
  expect_close(c.wheel_load, 16350);
}

struct PartsCase {
  const char* name;
  float roughness_count;
  float exponent;   // V(74)
  float constant;   // V(75)
  float roughness;  // V(76)
  float threshold;  // V(77)
  float accumulated_km;
  float labour_exponent;   // V(79)
  float labour_roughness;  // V(80)
  float labour_constant;   // V(78)
  double parts;
  double labour;
};

// Shown in the test names instead of the case's bytes.
void PrintTo(const PartsCase& c, std::ostream* os) {
  *os << c.name;
}

const PartsCase kParts[] = {
    // exp(3.56 x 65 / 1000) x 200000^0.483 x 1.77 x 100 / 1000000; (pc/100)^0.517 x
    // exp(0.0055 x 65) x 293.44.
    {"below the threshold the exponential", 65, 0.483f, 1.77f, 3.56f, 190, 200000, 0.517f, 0.0055f,
     293.44f, 0.0810711806, 10.5843348},
    // exp(0.6764) x 200000^0.483 x ((1 - 0.6764) + 3.56 x 0.26) x 1.77 x 100 / 1000000.
    {"above the threshold its tangent", 260, 0.483f, 1.77f, 3.56f, 190, 200000, 0.517f, 0.0055f,
     293.44f, 0.158037269, 43.6836676},
    // 100000^0.371 x (1 + 251.79 x 39 / 1000) x 1.49 x 100 / 1000000; (pc/100)^0.519 x 242.03.
    {"a threshold of 0 puts every roughness on the line", 39, 0.371f, 1.49f, 251.79f, 0, 100000,
     0.519f, 0, 242.03f, 0.115453181, 7.23199079},
    {"no accumulated distance, no parts and no labour", 65, 0.483f, 1.77f, 3.56f, 190, 0, 0.517f,
     0.0055f, 293.44f, 0, 0},
};

class MaintenanceParts : public ::testing::TestWithParam<PartsCase> {};

TEST_P(MaintenanceParts, AndLabourFollowTheRoughnessCount) {
  const PartsCase& p = GetParam();
  Scenario s;
  s.speed.roughness_count = p.roughness_count;
  s.v(74) = p.exponent;
  s.v(75) = p.constant;
  s.v(76) = p.roughness;
  s.v(77) = p.threshold;
  s.v(57) = p.accumulated_km;
  s.v(78) = p.labour_constant;
  s.v(79) = p.labour_exponent;
  s.v(80) = p.labour_roughness;
  const CostStage c = s.run();
  expect_close(c.parts, p.parts);
  expect_close(c.labour, p.labour);
}

INSTANTIATE_TEST_SUITE_P(Model, MaintenanceParts, ::testing::ValuesIn(kParts),
                         case_name<PartsCase>);

TEST(MaintenanceParts, AreContinuousAtTheThreshold) {
  Scenario s;
  s.speed.roughness_count = 190;
  const float at = s.run().parts;
  s.speed.roughness_count = std::nextafter(190.0f, 0.0f);
  const float below = s.run().parts;
  expect_close(below, at, 1e-6);
}

struct UtilisationCase {
  const char* name;
  float weight;         // V(54)
  float constant_life;  // V(56)
  float mean_speed;     // S, km/h
  double annual_km;
  double life;
};

// Shown in the test names instead of the case's bytes.
void PrintTo(const UtilisationCase& c, std::ostream* os) {
  *os << c.name;
}

// V(52) = 40000 km, V(53) = 1000 h, V(55) = 10 years.
const UtilisationCase kUtilisation[] = {
    {"weight 0 keeps the annual distance", 0, 1, 30, 40000, 10},
    {"weight 0 at another speed", 0, 1, 80, 40000, 10},
    {"weight 1 keeps the annual hours", 1, 1, 30, 30000, 10},
    {"half weight blends harmonically", 0.5f, 1, 50, 44444.4444, 10},
    {"life varies with the speed", 0.5f, 0, 50, 44444.4444, 9.33333333},
    {"life at the speed of the annual figures is the service life", 0, 0, 40, 40000, 10},
    {"any non-zero switch keeps the life", 0, -1, 50, 40000, 10},
};

class Utilisation : public ::testing::TestWithParam<UtilisationCase> {};

TEST_P(Utilisation, AndServiceLife) {
  const UtilisationCase& u = GetParam();
  Scenario s;
  s.v(54) = u.weight;
  s.v(56) = u.constant_life;
  s.speed.mean_speed = u.mean_speed;
  const CostStage c = s.run();
  expect_close(c.annual_km, u.annual_km);
  expect_close(c.life, u.life);
  // The whole price over the distance of the life; interest on half the price per year.
  expect_close(c.depreciation, 100000 / (u.life * u.annual_km));
  expect_close(c.interest, 1000 / (u.annual_km * 200) * 12 * 100);
}

INSTANTIATE_TEST_SUITE_P(Model, Utilisation, ::testing::ValuesIn(kUtilisation),
                         case_name<UtilisationCase>);

TEST(TimeAndLubricants, PerThousandKm) {
  Scenario s;
  s.v(58) = 40;
  const CostStage c = s.run();
  expect_close(c.crew_hours, 20);
  expect_close(c.passenger_hours, 800);
  expect_close(c.cargo_hours, 20);
  // 65 x 0.011605 + 3.07.
  expect_close(c.oil, 3.824325);
}

}  // namespace
}  // namespace gux
