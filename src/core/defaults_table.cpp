/*
 * Holds the default values of each vehicle class and writes them into the input vector. A class
 * number goes through class_column() to a table column, and the fill functions copy rows of that
 * column into V. collect_defaults() fills a newly chosen class by joining the fixed row list, the
 * refresh that depends on V(3) and V(11), and the rolling resistance fill. The refresh can also
 * run alone when one of those two inputs changes, and refill_after_load() uses only the rolling
 * resistance part. The chosen class and its copy V(13) are set to the same number wherever either
 * is written here.
 */
#include "core/defaults_table.h"

#include <cassert>
#include <cmath>

namespace gux {

namespace {

// D(row, class) for rows 1-51; column 0 is the column of "no class chosen".
constexpr float kTable[kDefaultRows][kVehicleClasses + 1] = {
    {0, 960, 1200, 1650, 1320, 8100, 3120, 3270, 5400, 6600, 14730},                  // 1
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},                                                // 2
    {0, 30, 70, 85, 40, 100, 80, 60, 100, 100, 210},                                  // 3
    {0, 48, 146, 198, 60, 147, 169, 102, 147, 147, 285},                              // 4
    {0, 17, 21, 27, 30, 160, 100, 100, 250, 250, 500},                                // 5
    {0, 98.3, 98.3, 98.3, 94.9, 93.4, 81.6, 81.6, 88.8, 88.8, 84.1},                  // 6
    {0, 82.2, 82.2, 82.2, 76.3, 69.4, 71.9, 71.9, 72.1, 72.1, 49.6},                  // 7
    {0, 3500, 3000, 3300, 3300, 2300, 3300, 2600, 1800, 1800, 1700},                  // 8
    {0, 4600, 4000, 4400, 4600, 2800, 4400, 3000, 2800, 2800, 2200},                  // 9
    {0, 0.45, 0.50, 0.45, 0.46, 0.65, 0.70, 0.70, 0.85, 0.85, 0.63},                  // 10
    {0, 1.8, 2.08, 2.20, 2.72, 6.3, 3.25, 3.25, 5.2, 5.2, 5.75},                      // 11
    {0, 4, 4, 4, 4, 6, 6, 6, 6, 10, 18},                                              // 12
    {0, 0, 0, 0, 0, 1000, 900, 900, 1000, 1000, 1100},                                // 13
    {0, 0, 0, 0, 0, 6.85, 4.3, 4.3, 7.6, 7.3, 8.39},                                  // 14
    {0, 0, 0, 0, 0, 2.39, 0.93, 0.93, 2.39, 2.39, 3.57},                              // 15
    {0, 0, 0, 0, 0, 0.164, 0.164, 0.164, 0.164, 0.164, 0.164},                        // 16
    {0, 0, 0, 0, 0, 12.78, 12.78, 12.78, 12.78, 12.78, 12.78},                        // 17
    {0, 0.308, 0.308, 0.308, 0.308, 0.483, 0.371, 0.371, 0.371, 0.371, 0.371},        // 18
    {0, 32.49, 32.49, 32.49, 32.49, 1.77, 1.49, 1.49, 1.49, 8.61, 13.94},             // 19
    {0, 13.7, 13.7, 13.7, 13.7, 3.56, 251.79, 251.79, 251.79, 35.31, 15.65},          // 20
    {0, 120, 120, 120, 120, 190, 0, 0, 0, 0, 0},                                      // 21
    {0, 300, 300, 300, 300, 1000, 600, 600, 600, 600, 600},                           // 22
    {0, 77.14, 77.14, 77.14, 77.14, 293.44, 242.03, 242.03, 242.03, 301.46, 652.51},  // 23
    {0, 0.547, 0.547, 0.547, 0.547, 0.517, 0.519, 0.519, 0.519, 0.519, 0.519},        // 24
    {0, 0, 0, 0, 0, 0.0055, 0, 0, 0, 0, 0},                                           // 25
    {0, 1.55, 1.55, 1.55, 1.55, 3.07, 2.2, 2.2, 3.07, 3.07, 5.15},                    // 26
    {0, 0.268, 0.268, 0.268, 0.221, 0.233, 0.253, 0.253, 0.292, 0.292, 0.179},        // 27
    {0, 0.124, 0.124, 0.124, 0.117, 0.095, 0.099, 0.099, 0.087, 0.087, 0.040},        // 28
    {0, 0, 0, 0, 0, 0, 0.128, 0.128, 0.094, 0.094, 0.023},                            // 29
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},                                                // 30
    {0, 259.7, 259.7, 259.7, 239.7, 212.8, 194, 194, 177.7, 177.7, 130.9},            // 31
    {0, 0.74, 0.74, 0.74, 0.74, 0.78, 0.73, 0.73, 0.73, 0.73, 0.73},                  // 32
    {0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},                                                // 33
    {0, 0.274, 0.274, 0.274, 0.306, 0.273, 0.304, 0.304, 0.310, 0.310, 0.244},        // 34
    {0, 1.003, 1.003, 1.003, 1.004, 1.012, 1.008, 1.008, 1.013, 1.013, 1.018},        // 35
    {0, -8201, 23453, -23705, 6014, -7276, -48381, -41803, -22955, -22955, -30559},   // 36
    {0, 33.4, 40.6, 100.8, 37.6, 63.5, 127.1, 71.6, 95, 95, 156.1},                   // 37
    {0, 0, 0.01214, 0, 0, 0, 0, 0, 0, 0, 0},                                          // 38
    {0, 5630, 7775, 2784, 3846, 4323, 5867, 5129, 3758, 3758, 4002},                  // 39
    {0, 0, 0, 0.938, 1.398, 0, 0, 0, 0, 0, 0},                                        // 40
    {0, 0, 0, 13.91, 0, 8.64, 43.70, 0, 19.12, 19.12, 4.41},                          // 41
    {0, 4460, 6552, 4590, 3604, 2479, 3843, 2653, 2394, 2394, 4435},                  // 42
    {0, 0, 0, 0, 0, 11.5, 0, 0, 13.76, 13.76, 26.08},                                 // 43
    {0, -10, -12, -15, -12, -50, -50, -30, -85, -85, -85},                            // 44
    {0, 0.15, 0.15, 0.15, 0.15, 0.15, 0.15, 0.15, 0.15, 0.15, 0.15},                  // 45
    {0, 0.6, 0.6, 0.6, 0.8, 0.75, 0.85, 0.85, 0.85, 0.85, 0.85},                      // 46
    {0, 0.7, 0.4, 0.4, 1, 1, 1, 1, 1, 1, 1},                                          // 47
    {0, 1.16, 1.16, 1.16, 1.16, 1.15, 1.15, 1.15, 1.15, 1.15, 1.15},                  // 48
    {0, 2.18, 2.18, 2.18, 2.18, 1.39, 1.39, 1.39, 1.39, 1.39, 1.39},                  // 49
    {0, 6.071, 6.071, 6.071, 6.071, 2.574, 2.574, 2.574, 2.574, 2.574, 2.574},        // 50
    {0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0},                                                // 51
};

// Rows copied by collect defaults, by the input each one fills.
struct RowFill {
  // Counted from 1, as in V(index).
  int index;
  // Counted from 1, like the row numbers beside kTable: {30, 5} puts row 5 into V(30), so class 6
  // gets 100.
  int row;
};
// V(31), V(82), V(83) and V(85) are left out because their rows depend on V(3) or V(11), which
// road_dependent_refresh() looks at. An entry for V(52), V(53) or V(55) to V(71) would have no
// effect, since collect_defaults() zeroes those after this list is copied.
constexpr RowFill kCollectedRows[] = {
    {27, 1},  {28, 2},  {29, 3},  {30, 5},  {32, 10}, {33, 11}, {34, 8},  {35, 47}, {36, 48},
    {40, 12}, {41, 14}, {42, 45}, {43, 15}, {44, 16}, {45, 17}, {54, 46}, {74, 18}, {75, 19},
    {76, 20}, {77, 21}, {78, 23}, {79, 24}, {80, 25}, {81, 26}, {84, 31}, {86, 34}, {87, 35},
    {88, 36}, {89, 37}, {90, 38}, {91, 39}, {92, 40}, {93, 41}, {94, 42}, {95, 43}, {96, 44},
};

// Shared by collect_defaults() and refill_after_load(), so both take these three inputs from the
// same rows. Column 0 sets all three to 0.
void fill_rolling_resistance(InputVector& v, int column) {
  v(99) = default_value(49, column);
  v(100) = default_value(50, column);
  v(101) = default_value(51, column);
}

}  // namespace

// The row is shifted by one because the array starts at 0; the column is not, because column 0
// exists. default_value(6, 1) reads kTable[5][1], which is 98.3. The range is checked by the
// assertion alone, so callers here take the column from class_column().
float default_value(int row, int class_column) {
  assert(row >= 1 && row <= kDefaultRows && class_column >= 0 && class_column <= kVehicleClasses);
  return kTable[row - 1][class_column];
}

int class_column(float chosen_class) {
  // Rounded to nearest, halves to even; no column beyond the ten classes.
  const float nearest = std::nearbyint(chosen_class);
  // Negated so that NaN, which fails both comparisons, also gives column 0 instead of reaching the
  // cast to int. 2.5 gives column 2, 10.5 gives 10 and 11 gives 0.
  if (!(nearest >= 0 && nearest <= kVehicleClasses)) return 0;
  return static_cast<int>(nearest);
}

// Inputs not written here, such as V(3), V(4), V(8) and V(11), keep their values, so road data
// already entered survives a change of class. The results in data.r are not touched either.
void collect_defaults(DataSet& data, int c) {
  InputVector& v = data.v;
  const int column = class_column(static_cast<float>(c));
  data.title.clear();
  data.chosen_class = static_cast<float>(c);
  // refill_after_load() takes the class back from V(13), so this copy must match chosen_class.
  v(13) = static_cast<float>(c);
  for (const RowFill& fill : kCollectedRows) v(fill.index) = default_value(fill.row, column);
  v(52) = 0;
  v(53) = 0;
  // Has to come after chosen_class is set, because this overload reads the class from data and
  // would otherwise use the previous one.
  road_dependent_refresh(data);
  // V(54), just below this range, keeps the default copied from row 46. With V(52), V(53), V(55)
  // and V(63) at 0, inputs_complete() is false until the user enters them.
  for (int i = 55; i <= 71; ++i) v(i) = 0;  // V(72), the overhead, keeps its value
  fill_rolling_resistance(v, column);
  v(102) = 0;
  v(103) = 0;
}

void road_dependent_refresh(DataSet& data) {
  road_dependent_refresh(data.v, data.chosen_class);
}

// The surface and V(11) choose the row, the class chooses the column. For class 6, V(3) = 1 gives
// V(31) = 81.6, V(82) = 0.253 and V(83) = 0.128; any other V(3) gives 71.9, 0.099 and 0. Values
// the user typed into these inputs are overwritten.
void road_dependent_refresh(InputVector& v, float chosen_class) {
  const int column = class_column(chosen_class);
  const bool paved = v(3) == 1;
  v(31) = default_value(paved ? 6 : 7, column);
  v(82) = default_value(paved ? 27 : 28, column);
  v(83) = default_value(paved ? 29 : 30, column);
  // Row 33 is 1 for each of the ten classes, so with a class chosen V(85) is 1 unless V(11) is
  // exactly 1; class 6 then gets 0.73.
  v(85) = default_value(v(11) == 1 ? 32 : 33, column);
  derive_superelevation(v);
}

// V(8) = 500 gives 0.06 when V(3) is 1 and 0.085 when it is 0. With any other V(3), V(9) stays as
// it was.
void derive_superelevation(InputVector& v) {
  // Single-precision factors and product, as every stored quantity.
  if (v(3) == 1) {
    v(9) = 0.00012f * v(8);
  } else if (v(3) == 0) {
    v(9) = 0.00017f * v(8);
  }
}

void refill_after_load(DataSet& data) {
  InputVector& v = data.v;
  data.chosen_class = v(13);
  // Rows 49 and 50 hold no zero for classes 1 to 10, so a 0 in V(99) or V(100) shows that the
  // defaults are absent. V(101) is not tested because 0 is its proper default for classes 4 to 10,
  // but it is overwritten with the other two.
  if (v(99) == 0 || v(100) == 0) fill_rolling_resistance(v, class_column(data.chosen_class));
}

}  // namespace gux
