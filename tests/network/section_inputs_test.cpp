// A section's cells over a calibrated vehicle file: the follow-ups run only for an input
// that the section changes, and no derived value stands over a cell the section gives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/cost_model.h"
#include "network/section_costing.h"
#include "support/data_sets.h"

namespace gux {
namespace {

// A class 8 truck on a paved road with curvature 100, whose user has calibrated the
// desired speed, both side-friction inputs, the speed reduction factor and the
// superelevation over the values the program derived.
DataSet calibrated_truck() {
  DataSet data = testing::vehicle_on_road(8, {.paved = 1, .curvature = 100});
  data.v(9) = 0.02f;
  data.v(31) = 95;
  data.v(82) = 0.25f;
  data.v(83) = 0.08f;
  data.v(85) = 0.6f;
  return data;
}

struct CalibratedCase {
  const char* name;
  std::vector<int> inputs;
  std::vector<float> values;
  float v9, v31, v82, v83, v85;
};

void PrintTo(const CalibratedCase& c, std::ostream* os) {
  *os << c.name;
}

class CalibratedVehicle : public ::testing::TestWithParam<CalibratedCase> {};

TEST_P(CalibratedVehicle, KeepsWhatNoChangedInputDerivesAndEveryGivenCell) {
  const CalibratedCase& c = GetParam();
  DataSet data = calibrated_truck();
  apply_section_inputs(data, c.inputs, c.values);
  for (size_t k = 0; k < c.inputs.size(); ++k) {
    EXPECT_EQ(data.v(c.inputs[k]), c.values[k]) << "V" << c.inputs[k];
  }
  EXPECT_EQ(data.v(9), c.v9);
  EXPECT_EQ(data.v(31), c.v31);
  EXPECT_EQ(data.v(82), c.v82);
  EXPECT_EQ(data.v(83), c.v83);
  EXPECT_EQ(data.v(85), c.v85);
  EXPECT_EQ(data.chosen_class, 8);
}

// Class 8's table: desired speed 88.8 paved / 72.1 otherwise, side friction 0.292 / 0.087
// and 0.094 / 0, speed reduction factor 0.73 with the reduction / 1 without; the
// superelevation is 0.00012 x V(8) paved and 0.00017 x V(8) unpaved.
INSTANTIATE_TEST_SUITE_P(
    Cases, CalibratedVehicle,
    ::testing::Values(CalibratedCase{"TheFilesOwnRoadKeepsEveryCalibration",
                                     {3, 4, 8, 11},
                                     {1, 6, 100, 0},
                                     0.02f,
                                     95,
                                     0.25f,
                                     0.08f,
                                     0.6f},
                      CalibratedCase{"AGivenDesiredSpeedStandsOverTheRefreshOfAnUnpavedRoad",
                                     {3, 4, 31},
                                     {0, 6, 110},
                                     0.00017f * 100,
                                     110,
                                     0.087f,
                                     0,
                                     1},
                      CalibratedCase{"AChangedSpeedReductionAloneRefreshesAsValueEntryDoes",
                                     {3, 11},
                                     {1, 1},
                                     0.00012f * 100,
                                     88.8f,
                                     0.292f,
                                     0.094f,
                                     0.73f},
                      CalibratedCase{"AChangedCurvatureDerivesOnlyTheSuperelevation",
                                     {3, 8, 11},
                                     {1, 250, 0},
                                     0.00012f * 250,
                                     95,
                                     0.25f,
                                     0.08f,
                                     0.6f},
                      CalibratedCase{"GivenCellsStandOverBothFollowUps",
                                     {3, 8, 9, 11, 82},
                                     {0, 300, 0.05f, 1, 0.3f},
                                     0.05f,
                                     72.1f,
                                     0.3f,
                                     0,
                                     0.73f}),
    [](const auto& info) { return std::string(info.param.name); });

// A car's file at its class's desired speed, 98.3 km/h, costed on a row that repeats its
// paved road and gives V31 = 110: the row costs at 110.
TEST(SectionRowCells, AGivenDesiredSpeedIsTheOneCosted) {
  DataSet car = testing::vehicle_on_road(3, {.paved = 1, .roughness = 2});
  ASSERT_EQ(car.v(31), 98.3f);
  const SectionColumns columns = parse_sections_header({"id", "V3", "V4", "V31"}, 1);
  const SectionRow row{"motorway", {1, 2, 110}, 0, {}, {}};
  SectionCost cost;
  cost_section_run(columns, row, {"CAR.GUX", car}, 0, std::nullopt, nullptr, cost);
  ASSERT_TRUE(cost.ok());

  DataSet at_110 = car;
  at_110.v(31) = 110;
  run_cost_model(at_110.v, at_110.r);
  EXPECT_EQ(cost.r, at_110.r);
  run_cost_model(car.v, car.r);
  EXPECT_NE(cost.r(12), car.r(12));  // the desired speed shows in the speed
}

}  // namespace
}  // namespace gux
