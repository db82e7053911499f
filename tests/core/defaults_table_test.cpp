// The defaults table of the ten vehicle classes, collect defaults, the road-dependent
// refresh, the superelevation and the refill after a load.
#include "core/defaults_table.h"
#include "support/printed_case_name.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace gux {
namespace {

// The value is a float, so a decimal such as 94.9f is the nearest float to the published figure,
// and the table has to hold exactly that float.
struct TableEntry {
  int row;
  int vehicle_class;
  float value;
};

// Entries read off the table as published, across its rows and columns.
const TableEntry kTableEntries[] = {
    {1, 1, 960},       {1, 10, 14730},   {2, 7, 0},       {3, 10, 210},     {4, 3, 198},
    {5, 8, 250},       {6, 4, 94.9f},    {7, 10, 49.6f},  {8, 5, 2300},     {9, 1, 4600},
    {10, 6, 0.70f},    {11, 2, 2.08f},   {12, 9, 10},     {12, 10, 18},     {13, 6, 900},
    {14, 10, 8.39f},   {15, 6, 0.93f},   {16, 5, 0.164f}, {17, 10, 12.78f}, {18, 5, 0.483f},
    {19, 9, 8.61f},    {20, 6, 251.79f}, {21, 5, 190},    {22, 5, 1000},    {23, 10, 652.51f},
    {24, 5, 0.517f},   {25, 5, 0.0055f}, {26, 10, 5.15f}, {27, 4, 0.221f},  {28, 10, 0.040f},
    {29, 6, 0.128f},   {30, 8, 0},       {31, 4, 239.7f}, {32, 5, 0.78f},   {33, 10, 1},
    {34, 8, 0.310f},   {35, 10, 1.018f}, {36, 2, 23453},  {36, 6, -48381},  {37, 3, 100.8f},
    {38, 2, 0.01214f}, {39, 2, 7775},    {40, 4, 1.398f}, {41, 6, 43.70f},  {42, 10, 4435},
    {43, 10, 26.08f},  {44, 3, -15},     {44, 8, -85},    {45, 1, 0.15f},   {46, 4, 0.8f},
    {47, 1, 0.7f},     {48, 5, 1.15f},   {49, 1, 2.18f},  {50, 10, 2.574f}, {51, 3, 1},
    {51, 4, 0},
};

// The comparison is exact, without a tolerance. A table held in another precision or a figure with
// a changed last digit fails here, and the message names the entry as D(row, class).
TEST(DefaultsTable, HoldsThePublishedCharacteristics) {
  for (const TableEntry& e : kTableEntries) {
    EXPECT_EQ(default_value(e.row, e.vehicle_class), e.value)
        << "D(" << e.row << ", " << e.vehicle_class << ")";
  }
}

// Column 0 is the one class_column gives for a number that names no class. Because it holds zeros
// in every row, a lookup without a class yields 0 instead of reading a neighbouring class.
TEST(DefaultsTable, ColumnZeroHoldsZeros) {
  for (int row = 1; row <= kDefaultRows; ++row) {
    EXPECT_EQ(default_value(row, 0), 0) << "D(" << row << ", 0)";
  }
}

// The chosen class is a float because it is an ordinary input value and may hold a fraction.
struct ColumnCase {
  float chosen_class;
  int column;
};

// Shown in the test names instead of the case's bytes.
void PrintTo(const ColumnCase& c, std::ostream* os) {
  *os << "chosen_class=" << c.chosen_class << " "
      << "column=" << c.column;
}

class ClassColumn : public ::testing::TestWithParam<ColumnCase> {};

TEST_P(ClassColumn, RoundsToNearestWithHalvesToEvenAndHasNoColumnOutsideTheClasses) {
  EXPECT_EQ(class_column(GetParam().chosen_class), GetParam().column)
      << "class " << GetParam().chosen_class;
}

// The pairs 2.5 to 2 and 3.5 to 4 tell halves-to-even from halves-up, which would give 3 and 4.
// The values 1e30, -1e30 and NaN have no int counterpart, and converting them to int is undefined
// in C++, so they must be caught while still a float.
INSTANTIATE_TEST_SUITE_P(
    Core, ClassColumn,
    ::testing::Values(ColumnCase{0, 0}, ColumnCase{1, 1}, ColumnCase{10, 10}, ColumnCase{2.4f, 2},
                      ColumnCase{2.6f, 3}, ColumnCase{2.5f, 2}, ColumnCase{3.5f, 4},
                      ColumnCase{0.5f, 0}, ColumnCase{0.6f, 1}, ColumnCase{10.5f, 10},
                      ColumnCase{10.6f, 0}, ColumnCase{11, 0}, ColumnCase{-0.4f, 0},
                      ColumnCase{-1, 0}, ColumnCase{1e30f, 0}, ColumnCase{-1e30f, 0},
                      ColumnCase{std::numeric_limits<float>::quiet_NaN(), 0}),
    gux_test::PrintedCaseName());

// A data set whose every input and result is set, so that what collect defaults leaves
// alone can be seen.
DataSet filled_data_set() {
  // The fill values 7 and 9 differ from the zeros and the class values expected later. V(3), V(8)
  // and V(11) are set after the loop, which would overwrite them: a paved road with a curvature of
  // 200 and no speed reduction.
  DataSet data;
  data.title = "Old title";
  for (int i = 1; i <= kInputCount; ++i) data.v(i) = 7;
  for (int i = 1; i <= kResultCount; ++i) data.r(i) = 9;
  data.v(3) = 1;
  data.v(8) = 200;
  data.v(11) = 0;
  return data;
}

TEST(CollectDefaults, CopiesTheClassCharacteristicsAndZeroesTheUserData) {
  DataSet data = filled_data_set();
  // The copy is taken before the call, as collect_defaults changes the data set in place.
  const DataSet before = data;
  collect_defaults(data, 5);

  EXPECT_EQ(data.title, "");
  EXPECT_EQ(data.chosen_class, 5);
  // The class is stored twice, as chosen_class and in V(13). refill_after_load later reads it back
  // from V(13).
  EXPECT_EQ(data.v(13), 5);
  // Class 5 column, by input.
  const std::vector<std::pair<int, float>> expected = {
      {27, 8100},   {28, 0},      {29, 100},    {30, 160},     {31, 93.4f},  {32, 0.65f},
      {33, 6.3f},   {34, 2300},   {35, 1},      {36, 1.15f},   {40, 6},      {41, 6.85f},
      {42, 0.15f},  {43, 2.39f},  {44, 0.164f}, {45, 12.78f},  {54, 0.75f},  {74, 0.483f},
      {75, 1.77f},  {76, 3.56f},  {77, 190},    {78, 293.44f}, {79, 0.517f}, {80, 0.0055f},
      {81, 3.07f},  {82, 0.233f}, {83, 0},      {84, 212.8f},  {85, 1},      {86, 0.273f},
      {87, 1.012f}, {88, -7276},  {89, 63.5f},  {90, 0},       {91, 4323},   {92, 0},
      {93, 8.64f},  {94, 2479},   {95, 11.5f},  {96, -50},     {99, 1.39f},  {100, 2.574f},
      {101, 0},
  };
  // The order of the inputs is not that of the table rows: D(8, 5) = 2300 is expected in V(34) and
  // D(48, 5) = 1.15 in V(36). V(31), V(82), V(83) and V(85) are the values for a paved road
  // without reduction, as set up in filled_data_set.
  for (const auto& [index, value] : expected)
    EXPECT_EQ(data.v(index), value) << "V(" << index << ")";
  // V(54) lies between these zeroed inputs but takes the class value 0.75, so the zeroing must not
  // run over it.
  for (int i : {52, 53, 102, 103}) EXPECT_EQ(data.v(i), 0) << "V(" << i << ")";
  for (int i = 55; i <= 71; ++i) EXPECT_EQ(data.v(i), 0) << "V(" << i << ")";
  // The superelevation follows the curvature of the paved road.
  EXPECT_FLOAT_EQ(data.v(9), 0.024f);

  // The road, the label-only lines and the overhead keep their values; results are untouched.
  for (int i : {1,  2,  3,  4,  5,  6,  7,  8,  10, 11, 12, 14, 24, 25,  26,
                37, 38, 39, 46, 47, 48, 49, 50, 51, 72, 73, 97, 98, 104, 108}) {
    // These inputs hold 7, or the road values set up for V(3), V(8) and V(11), so a stray zero or
    // class value shows as a difference.
    EXPECT_EQ(data.v(i), before.v(i)) << "V(" << i << ")";
  }
  EXPECT_EQ(data.r, before.r);
}

// One state of the road and class, with the four inputs the refresh must then hold.
struct RefreshCase {
  const char* name;
  float chosen_class;
  float surface;    // V(3)
  float reduction;  // V(11)
  // This and the next three fields are the values expected in V(31), V(82), V(83) and V(85), in
  // that order.
  float desired_speed;
  float side_friction;
  float side_friction_loss;
  float desired_speed_factor;
};

// Shown in the test names instead of the case's bytes.
void PrintTo(const RefreshCase& c, std::ostream* os) {
  *os << c.name;
}

// A reduction applies only at exactly 1, so 2 gives the factor 1 and no side friction loss. A
// surface of 0.5 reads the unpaved rows. Without a class even the factor is 0, not 1, because it
// too is read from column 0.
const RefreshCase kRefreshCases[] = {
    {"class 10 paved without reduction", 10, 1, 0, 84.1f, 0.179f, 0.023f, 1},
    {"class 10 unpaved with reduction", 10, 0, 1, 49.6f, 0.040f, 0, 0.73f},
    {"class 6 paved with reduction", 6, 1, 1, 81.6f, 0.253f, 0.128f, 0.73f},
    {"a surface of one half counts as unpaved", 8, 0.5f, 0, 72.1f, 0.087f, 0, 1},
    {"a reduction switch of 2 counts as none", 5, 1, 2, 93.4f, 0.233f, 0, 1},
    {"a class of 2.6 reads column 3", 2.6f, 1, 1, 98.3f, 0.268f, 0, 0.74f},
    {"no class reads zeros", 0, 1, 1, 0, 0, 0, 0},
    {"a class above 10 reads zeros", 12, 1, 0, 0, 0, 0, 0},
    {"a negative class reads zeros", -3, 0, 0, 0, 0, 0, 0},
};

class RoadDependentRefresh : public ::testing::TestWithParam<RefreshCase> {};

TEST_P(RoadDependentRefresh, TakesTheRowsOfTheSurfaceAndReductionForTheChosenClass) {
  const RefreshCase& c = GetParam();
  DataSet data = filled_data_set();
  // V(13) still holds 7 from the fill, so the expected values are reached only if the refresh
  // reads chosen_class and not V(13).
  data.chosen_class = c.chosen_class;
  data.v(3) = c.surface;
  data.v(11) = c.reduction;
  // The copy has to follow the three assignments above, or the loop below would report them as
  // changes made by the refresh.
  const InputVector before = data.v;
  road_dependent_refresh(data);
  EXPECT_EQ(data.v(31), c.desired_speed);
  EXPECT_EQ(data.v(82), c.side_friction);
  EXPECT_EQ(data.v(83), c.side_friction_loss);
  EXPECT_EQ(data.v(85), c.desired_speed_factor);
  // Nothing else but the superelevation changes.
  for (int i = 1; i <= kInputCount; ++i) {
    // V(9) is skipped, not compared. On a paved road it goes from 7 to 0.024, and the
    // Superelevation cases check its values.
    if (i != 9 && i != 31 && i != 82 && i != 83 && i != 85) {
      EXPECT_EQ(data.v(i), before(i)) << "V(" << i << ")";
    }
  }
}

std::string refresh_case_name(const ::testing::TestParamInfo<RefreshCase>& info) {
  std::string name = info.param.name;
  for (char& ch : name)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Core, RoadDependentRefresh, ::testing::ValuesIn(kRefreshCases),
                         refresh_case_name);

// The fields before and after are V(9) around the call. Where they are equal, the input must be
// left alone.
struct SuperelevationCase {
  float surface;
  float curvature;
  float before;
  float after;
};

// Only the surface and the curvature are printed, so cases within one suite need to differ in one
// of them to be told apart.
void PrintTo(const SuperelevationCase& c, std::ostream* os) {
  *os << "V(3) " << c.surface << " V(8) " << c.curvature;
}

class Superelevation : public ::testing::TestWithParam<SuperelevationCase> {};

TEST_P(Superelevation, FollowsTheCurvatureOnPavedAndUnpavedRoadsOnly) {
  InputVector v;
  v(3) = GetParam().surface;
  v(8) = GetParam().curvature;
  // The starting value shows whether V(9) was written: 0.1 must turn into 0 at zero curvature,
  // whereas 0.05 must survive an undefined surface.
  v(9) = GetParam().before;
  derive_superelevation(v);
  EXPECT_FLOAT_EQ(v(9), GetParam().after);
}

// The factor is 0.00012 on paved roads and 0.00017 on unpaved ones: 200 * 0.00012 = 0.024 and 200
// * 0.00017 = 0.034. Unlike in the refresh, a surface of 0.5 is not unpaved here; it matches
// neither road and V(9) stays.
INSTANTIATE_TEST_SUITE_P(Core, Superelevation,
                         ::testing::Values(SuperelevationCase{0, 200, 0.1f, 0.034f},
                                           SuperelevationCase{1, 200, 0.1f, 0.024f},
                                           SuperelevationCase{1, 1000, 0, 0.12f},
                                           SuperelevationCase{0, 0, 0.1f, 0},
                                           SuperelevationCase{0.5f, 200, 0.05f, 0.05f},
                                           SuperelevationCase{2, 200, 0.05f, 0.05f}),
                         gux_test::PrintedCaseName());

// The factor and the product are single precision: the nearest float to the factor times
// the curvature, rounded once more to a float. A factor held in double precision lands one
// step away on these curvatures.
class SuperelevationBits : public ::testing::TestWithParam<SuperelevationCase> {};

TEST_P(SuperelevationBits, IsTheSinglePrecisionProductOfFactorAndCurvature) {
  InputVector v;
  v(3) = GetParam().surface;
  v(8) = GetParam().curvature;
  v(9) = GetParam().before;
  derive_superelevation(v);
  // EXPECT_EQ is needed here, since EXPECT_FLOAT_EQ accepts values up to four float steps apart
  // and would hide a difference of one step.
  EXPECT_EQ(v(9), GetParam().after) << "curvature " << GetParam().curvature;
}

INSTANTIATE_TEST_SUITE_P(Core, SuperelevationBits,
                         ::testing::Values(SuperelevationCase{1, 5, 0.1f, 0.00059999997f},
                                           SuperelevationCase{1, 10, 0.1f, 0.00119999994f},
                                           SuperelevationCase{1, 21, 0.1f, 0.00251999986f},
                                           SuperelevationCase{0, 200, 0.1f, 0.0339999981f},
                                           SuperelevationCase{1, 1000, 0.1f, 0.119999997f}),
                         gux_test::PrintedCaseName());

TEST(RefillAfterLoad, MissingRollingResistanceTakesTheClassDefaultsAndRule) {
  struct Case {
    float v99;
    float v100;
  };
  // One zero is enough to replace both values, so the 3 given for the other is dropped too. V(101)
  // starts at 7 to show that the rule is replaced along with them.
  for (const Case& c : {Case{0, 3}, Case{3, 0}, Case{0, 0}}) {
    DataSet data;
    data.v(13) = 9;
    data.v(99) = c.v99;
    data.v(100) = c.v100;
    data.v(101) = 7;
    refill_after_load(data);
    EXPECT_EQ(data.chosen_class, 9);
    EXPECT_EQ(data.v(99), 1.39f);
    EXPECT_EQ(data.v(100), 2.574f);
    EXPECT_EQ(data.v(101), 0);
  }
}

// With both values nonzero the file's rule in V(101) stays as well. Only chosen_class is taken
// over from V(13).
TEST(RefillAfterLoad, KeepsTheFilesRollingResistanceWhenBothAreSet) {
  DataSet data;
  data.v(13) = 2;
  data.v(99) = 3;
  data.v(100) = 4;
  data.v(101) = 2;
  refill_after_load(data);
  EXPECT_EQ(data.chosen_class, 2);
  EXPECT_EQ(data.v(99), 3);
  EXPECT_EQ(data.v(100), 4);
  EXPECT_EQ(data.v(101), 2);
}

// chosen_class keeps the raw 13 and is not clamped; only the lookup falls back to column 0. V(101)
// going from 1 to 0 shows that the refill ran.
TEST(RefillAfterLoad, ClassOutsideTheTableFillsZeros) {
  DataSet data;
  data.v(13) = 13;
  data.v(101) = 1;
  refill_after_load(data);
  EXPECT_EQ(data.chosen_class, 13);
  EXPECT_EQ(data.v(99), 0);
  EXPECT_EQ(data.v(100), 0);
  EXPECT_EQ(data.v(101), 0);
}

}  // namespace
}  // namespace gux
