// Complete runs of the cost model on realistic data sets, against figures worked out
// independently.
//
// The expected R(2)..R(70) come from tests/model/worked_cases.py, a separate step-by-step
// implementation of the model's formulas in Python (double-precision formulas, every named
// quantity rounded to single precision with struct pack/unpack). Each data set here is built
// the same way as the case of that name in the script; rerun the script to regenerate.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "model/cost_model.h"
#include "support/data_sets.h"

namespace gux {
namespace {

using testing::vehicle_on_road;

// Class 3 car on a hilly paved road: downhill cube roots, s < b; braking limit; engine speed rule
// 1, mean speed; negative power downhill; tire line; parts exponential.
DataSet car_hilly() {
  DataSet data = vehicle_on_road(3,
                                 {.paved = 1,
                                  .roughness = 3,
                                  .uphill = 4,
                                  .downhill = 6,
                                  .uphill_share = 50,
                                  .curvature = 150,
                                  .altitude = 800},
                                 {.annual_km = 30000,
                                  .annual_hours = 800,
                                  .service_life = 10,
                                  .accumulated_km = 150000,
                                  .passengers = 1.8f});
  data.v(54) = 0.6f;
  return data;
}

// Loaded class 8 truck on a winding unpaved road: downhill cube roots, s >= b; no braking limit;
// positive power downhill; tread wear, C 300; parts tangent line.
DataSet truck_winding() {
  DataSet data = vehicle_on_road(8,
                                 {.paved = 0,
                                  .roughness = 8,
                                  .uphill = 2,
                                  .downhill = 1,
                                  .uphill_share = 60,
                                  .curvature = 450,
                                  .altitude = 1500,
                                  .reduce_speed = 1},
                                 {.annual_km = 80000,
                                  .annual_hours = 2000,
                                  .service_life = 12,
                                  .constant_life = 1,
                                  .accumulated_km = 400000});
  data.v(28) = 6000;
  return data;
}

// Loaded class 10 truck on a straight 12% descent: downhill trigonometric branch (roots 130.584
// -126.247 -4.27554); braking limit; straight road; negative power below the lowest counted; tread
// wear, C 0; parts tangent line.
DataSet heavy_truck_descent() {
  DataSet data = vehicle_on_road(
      10,
      {.paved = 1,
       .roughness = 2.5f,
       .uphill = 1,
       .downhill = 12,
       .uphill_share = 40,
       .curvature = 0,
       .altitude = 200},
      {.annual_km = 120000, .annual_hours = 2500, .service_life = 10, .accumulated_km = 600000});
  data.v(28) = 20000;
  return data;
}

// Class 5 bus at a fixed 60 km/h: downhill cube roots, s < b; braking limit; fixed speed; negative
// power downhill; tread wear, C 60; parts exponential.
DataSet bus_fixed_speed() {
  DataSet data = vehicle_on_road(5,
                                 {.paved = 1,
                                  .roughness = 5,
                                  .uphill = 3,
                                  .downhill = 3,
                                  .uphill_share = 50,
                                  .curvature = 60,
                                  .altitude = 300,
                                  .reduce_speed = 1},
                                 {.annual_km = 90000,
                                  .annual_hours = 3000,
                                  .service_life = 8,
                                  .accumulated_km = 300000,
                                  .passengers = 40});
  data.v(28) = 3000;
  data.v(102) = 1;
  data.v(103) = 60;
  return data;
}

// Class 2 car on a very rough road with engine-speed rule 2: downhill cube roots, s < b; braking
// limit; engine speed rule 2, k 4, T 71.0135, T; negative power downhill; tire line capped; parts
// tangent line.
DataSet car_rough_rule2() {
  DataSet data = vehicle_on_road(2,
                                 {.paved = 0,
                                  .roughness = 16,
                                  .uphill = 5,
                                  .downhill = 5,
                                  .uphill_share = 50,
                                  .curvature = 80,
                                  .altitude = 1200},
                                 {.annual_km = 25000,
                                  .annual_hours = 600,
                                  .service_life = 9,
                                  .accumulated_km = 90000,
                                  .passengers = 2.5f});
  data.v(101) = 2;
  return data;
}

// clang-format off
constexpr std::array<float, 69> kCarHillyResults = {
    /* R(2) */ 48.9689751, 2.00259495, 0.0669720024, 12.2531233, 22.0556202, 12.2531233,
    /* R(8) */ 2.69886851, 0.217785701, 0.27472958, 0.135139048, 81.6118469,
    /* R(13) */ 361.927704, 39.1751823, 7.00908232, 8.03664017, 73.5187378, 33.0834312,
    /* R(19) */ 4.90124941, 24.2898159, 54.4464264, 68.6823959, 33.7847633, 15,
    /* R(25) */ 100, 10.8240356, 1.93659735, 2.22050977, 20.3131008, 9.14089489,
    /* R(31) */ 1.3542068, 6.71123409, 15.0434532, 18.9768276, 9.33467197, 4.14447403,
    /* R(37) */ 128.822449, 199.267258, 121.490967, 117.881546, 271.794891, 98.3000031,
    /* R(43) */ 82.546196, 80.6984177, 81.6118469, 647.459961, 971.190002, 382.346191,
    /* R(49) */ 294.99469, 281.93573, 1324.80078, -306.908081, 0.0236213002, 1.13349581,
    /* R(55) */ 1650, 0.268000007, 382.165588, 41.2731209, -9.3474474, 1.57942939,
    /* R(61) */ 3.66307974, 1.15038157, 0, 0, 0, 0,
    /* R(67) */ 0, 0.0167430006, 44398.7148, 8.19830704,
};

constexpr std::array<float, 69> kTruckWindingResults = {
    /* R(2) */ 381.068756, 4.27691984, 0.199496269, 26.2747154, 0, 26.2747154,
    /* R(8) */ 15.23528, 0.485174924, 0.108681291, 0.0782505274, 38.0594025,
    /* R(13) */ 832.066101, 304.855011, 14.9692192, 23.9395523, 157.648285, 0,
    /* R(19) */ 10.5098867, 137.117523, 121.293732, 27.1703224, 19.5626316, 15,
    /* R(25) */ 100, 36.6383171, 1.79904211, 2.87712145, 18.9466057, 0,
    /* R(31) */ 1.26310718, 16.4791622, 14.5774155, 3.26540422, 2.35109115, 1.80274141,
    /* R(37) */ 57.4024963, 102.876396, 3.60000015e+35, 51.4589653, 69.7409668, 52.6329994,
    /* R(43) */ 37.0523529, 39.6769791, 38.0594025, 2236.67993, 1118.33997, 1784.78113,
    /* R(49) */ 247.641769, 283.968079, 4269.10303, 950.409241, 0.0159591995, 1.05780363,
    /* R(55) */ 11400, 0.0869999975, 127.388527, 59.6996956, 14.2320986, 1.48045003,
    /* R(61) */ 4.40541172, 2.0540204, 313790.438, 18639, 0.379153281, 0.838426352,
    /* R(67) */ 36.8506355, 0.0332493782, 76676.7969, 12,
};

constexpr std::array<float, 69> kHeavyTruckDescentResults = {
    /* R(2) */ 369.69104, 5.52716255, 1.4245168, 22.9037933, 0, 22.9037933,
    /* R(8) */ 31.6024303, 0.292777777, 0.0874750763, 0.0542237386, 43.6608887,
    /* R(13) */ 1040.66516, 295.752838, 19.3450699, 170.942017, 137.42276, 0,
    /* R(19) */ 9.16151714, 284.421875, 73.1944427, 21.8687687, 13.5559349, 15,
    /* R(25) */ 100, 28.4195957, 1.8589139, 16.4262257, 13.2052813, 0,
    /* R(31) */ 0.88035208, 27.3307762, 7.03342867, 2.10142231, 1.3026222, 1.44138587,
    /* R(37) */ 61.8006859, 470.102722, 36.872551, 3.60000015e+35, 164.395599, 84.0999985,
    /* R(43) */ 59.0003319, 37.211216, 43.6608887, 3407.01294, 40884.1562, 4954.98926,
    /* R(49) */ 584.583862, 232.533569, 8946.58594, -35696.6328, 0.0145434998, 1.20161283,
    /* R(55) */ 34730, 0, 0, 199.21933, -501.32666, 2.3481102,
    /* R(61) */ 12.0711231, 0.462640136, 2458538, 18927.8496, 1.82399392, 3.21611118,
    /* R(67) */ 19.3932514, 0.0791398212, 110652.641, 10.331274,
};

constexpr std::array<float, 69> kBusFixedSpeedResults = {
    /* R(2) */ 304.979309, 3.82432485, 0.200701177, 16.666666, 666.666687, 16.666666,
    /* R(8) */ 11.7121191, 0.0986094698, 0.104166672, 0.0416666679, 60,
    /* R(13) */ 1569.63904, 243.983444, 13.3851366, 24.0841408, 100, 1000,
    /* R(19) */ 6.66666651, 105.409073, 24.6523666, 26.0416679, 10.416667, 15,
    /* R(25) */ 100, 15.5439205, 0.852752507, 1.53437448, 6.37089157, 63.7089157,
    /* R(31) */ 0.424726099, 6.71549749, 1.57057548, 1.65908647, 0.663634539, 0.9556337,
    /* R(37) */ 49.2766876, 137.277786, 262.824158, 170.812363, 133.626373, 72.8519974,
    /* R(43) */ 50.2245102, 74.5004578, 60, 3266.72998, 3266.72998, 1653.72766,
    /* R(49) */ 474.258209, 1043.52124, 5394.71582, -569.481079, 0.0151869999, 1.1900481,
    /* R(55) */ 11100, 0.232999995, 955.414001, 102.259575, -16.012455, 1.38774002,
    /* R(61) */ 6.71190786, 1.02027714, 408712.062, 18148.5, 0.451811135, 1.68808746,
    /* R(67) */ 40.7546387, 0.0334501974, 144000, 6.66666651,
};

constexpr std::array<float, 69> kCarRoughRule2Results = {
    /* R(2) */ 66.5850677, 3.96384001, 0.155200005, 20.8504505, 52.1261253, 20.8504505,
    /* R(8) */ 7.00380373, 1.2449826, 0.428179622, 0.2211027, 47.9605942,
    /* R(13) */ 848.998047, 53.268055, 13.8734398, 18.6240005, 125.102707, 78.1891861,
    /* R(19) */ 8.3401804, 63.0342331, 311.245636, 107.044907, 55.2756767, 15,
    /* R(25) */ 100, 6.27422571, 1.63409555, 2.19364476, 14.7353354, 9.20958328,
    /* R(31) */ 0.982355654, 7.42454386, 36.660347, 12.6083803, 6.51069546, 1.76678848,
    /* R(37) */ 118.14373, 172.112335, 255.680176, 111.962517, 50.9615402, 82.1999969,
    /* R(43) */ 47.7948837, 48.1274529, 47.9605942, 588.600037, 588.600037, 370.978119,
    /* R(49) */ 99.882515, 101.277367, 1059.46069, -116.344551, 0.0315136015, 1.08975363,
    /* R(55) */ 1200, 0.123999998, 716.560486, 19.1111107, -2.11328769, 1.23526418,
    /* R(61) */ 2.72115302, 1.09680152, 0, 0, 0, 0,
    /* R(67) */ 0, 0.0388000011, 27136.7109, 8.60630608,
};

// clang-format on

struct WorkedCase {
  const char* name;
  DataSet (*build)();
  const std::array<float, 69>& expected;  // R(2)..R(70)
};

// Shown in the test names instead of the case's bytes.
void PrintTo(const WorkedCase& c, std::ostream* os) {
  *os << c.name;
}

const WorkedCase kWorkedCases[] = {
    {"car_hilly", car_hilly, kCarHillyResults},
    {"truck_winding", truck_winding, kTruckWindingResults},
    {"heavy_truck_descent", heavy_truck_descent, kHeavyTruckDescentResults},
    {"bus_fixed_speed", bus_fixed_speed, kBusFixedSpeedResults},
    {"car_rough_rule2", car_rough_rule2, kCarRoughRule2Results},
};

class WorkedCaseTest : public ::testing::TestWithParam<WorkedCase> {};

TEST_P(WorkedCaseTest, ResultsMatchTheFiguresWorkedOutStepByStep) {
  const WorkedCase& c = GetParam();
  DataSet data = c.build();
  data.r(1) = 7;
  data.r(71) = 8;
  data.r(72) = 9;
  run_cost_model(data.v, data.r);
  for (int i = 2; i <= 70; ++i) {
    const float expected = c.expected[i - 2];
    const float tolerance = 2e-6f * std::fabs(expected);
    EXPECT_NEAR(data.r(i), expected, tolerance) << "R(" << i << ")";
  }
  EXPECT_EQ(data.r(1), 7);
  EXPECT_EQ(data.r(71), 8);
  EXPECT_EQ(data.r(72), 9);
}

INSTANTIATE_TEST_SUITE_P(Model, WorkedCaseTest, ::testing::ValuesIn(kWorkedCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gux
