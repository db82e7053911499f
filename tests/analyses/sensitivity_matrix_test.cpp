/*
 * Tests the sensitivity matrix in three stages: the eight by eight grid of input values, the model
 * runs that fill its store, and the values shown from it. Most runs use small models whose results
 * follow from the inputs by simple sums, so a stored value can be checked by hand. The runs move
 * the inputs inside the data set itself, which is why several tests compare it with a copy taken
 * beforehand.
 */
#include "analyses/sensitivity_matrix.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "analyses/hand_runs.h"
#include "analyses/varied_inputs.h"
#include "core/defaults_table.h"
#include "core/program_version.h"
#include "core/string_sink.h"
#include "platform/failure.h"
#include "support/data_sets.h"

namespace gux {
namespace {

// --- The grid, the runs and the shown values -------------------------------------------

TEST(MatrixGrid, EightEqualStepsIncludingBothEnds) {
  struct Case {
    float minimum, maximum;
    std::vector<float> steps;
  };
  const Case cases[] = {
      {0, 70, {0, 10, 20, 30, 40, 50, 60, 70}},
      {70, 0, {70, 60, 50, 40, 30, 20, 10, 0}},  // falling
      {2, 16, {2, 4, 6, 8, 10, 12, 14, 16}},
      {5, 5, {5, 5, 5, 5, 5, 5, 5, 5}},
  };
  for (const Case& c : cases) {
    // Columns and rows get the same range, so one list of steps checks both axes.
    const SensitivityMatrix m = matrix_grid({4, c.minimum, c.maximum}, {5, c.minimum, c.maximum});
    // Grid steps count from 1, the expected list from 0.
    for (int s = 1; s <= kGridSteps; ++s) {
      EXPECT_EQ(m.c[size_t(s)], c.steps[size_t(s - 1)]) << c.minimum << " to " << c.maximum;
      EXPECT_EQ(m.r[size_t(s)], c.steps[size_t(s - 1)]) << c.minimum << " to " << c.maximum;
    }
  }
  // (s - 1) x (b - a) / 7 in single precision, not s x a step of (b - a) / 7: 0 to 1 gives
  // 3/7 as float(3 x 1) / 7.
  const SensitivityMatrix m = matrix_grid({4, 0, 1}, {5, 0, 1});
  EXPECT_EQ(m.c[4], 3.0f / 7.0f);
}

// Results that show where they were computed: R(k) = 1000 k + V(4) + V(5) / 100.
void where_model(const InputVector& v, ResultVector& r) {
  // On the grid of the next test V(4) is the column j and V(5) is 100 i, so R(13) in column 3, row
  // 2 is 13000 + 3 + 2 = 13005. The sums checked there are whole numbers small enough to be exact
  // in single precision.
  for (int k = 1; k <= kResultCount; ++k) r(k) = 1000.0f * float(k) + v(4) + v(5) / 100;
}

TEST(MatrixRuns, KeepSeventyResultsOfEachGridPointRowByRow) {
  DataSet data;
  SensitivityMatrix m = matrix_grid({4, 1, 8}, {5, 100, 800});
  std::vector<std::pair<float, float>> shown;
  // The callback must find the point already set in the data set, as both inputs are compared with
  // its arguments.
  compute_matrix(m, data, where_model, [&](float c, float r) {
    EXPECT_EQ(data.v(4), c);
    EXPECT_EQ(data.v(5), r);
    shown.emplace_back(c, r);
  });
  ASSERT_EQ(shown.size(), 64u);
  EXPECT_EQ(shown[0], std::make_pair(1.0f, 100.0f));
  EXPECT_EQ(shown[1], std::make_pair(2.0f, 100.0f));  // columns move within a row
  // Index 8 is the ninth point, the first of row 2.
  EXPECT_EQ(shown[8], std::make_pair(1.0f, 200.0f));
  for (int i = 1; i <= kGridSteps; ++i) {
    for (int j = 1; j <= kGridSteps; ++j) {
      for (int k : {1, 2, 13, 70}) {
        EXPECT_EQ(m.store.at(j, i, k), 1000.0f * float(k) + float(j) + float(i))
            << "cell " << j << ", " << i << ", R(" << k << ")";
      }
      EXPECT_EQ(m.store.at(j, i, 71), 0) << "R(71) is not kept";
    }
  }
  // Left at the last grid point, for the screen to put back on leaving.
  EXPECT_EQ(data.v(4), 8);
  EXPECT_EQ(data.v(5), 800);
}

TEST(MatrixRuns, TheCurvatureMovesTheSuperelevationAtEachPoint) {
  DataSet data;
  data.v(3) = 1;  // paved: V(9) = 0.00012 V(8)
  // A value no curvature of this grid can give (the largest is 0.00012 x 70 = 0.0084), so a
  // superelevation left unmoved would show.
  data.v(9) = 123;
  SensitivityMatrix m = matrix_grid({8, 0, 70}, {4, 2, 9});
  // The model copies V(9) into R(2), which makes the superelevation of each run readable from the
  // store.
  compute_matrix(m, data, [](const InputVector& v, ResultVector& r) { r(2) = v(9); });
  for (int j = 1; j <= kGridSteps; ++j) {
    EXPECT_FLOAT_EQ(m.store.at(j, 3, 2), 0.00012f * float(10 * (j - 1)));
  }
  // Neither input the curvature: V(9) stays.
  data.v(9) = 123;
  SensitivityMatrix other = matrix_grid({4, 0, 70}, {5, 2, 9});
  compute_matrix(other, data, [](const InputVector& v, ResultVector& r) { r(2) = v(9); });
  EXPECT_EQ(other.store.at(5, 5, 2), 123);
}

TEST(MatrixRuns, AFailedRunPutsInputsAndResultsBackExactly) {
  DataSet data;
  data.v(4) = 3.25f;
  data.v(5) = -7;
  data.v(9) = 0.5f;
  data.r(13) = 1234.5f;
  const DataSet before = data;
  // A static can be used by the lambda without a capture. It is set to 0 separately because a
  // static keeps its count if the test runs again in the same process.
  static int runs;
  runs = 0;
  SensitivityMatrix m = matrix_grid({4, 0, 70}, {8, 0, 700});
  auto failing = [](const InputVector& v, ResultVector& r) {
    r(13) = v(4);
    // With eight columns to a row, run 20 is row 3, column 4: V(4) is 30 and V(8) is 200 by then,
    // and R(13) has just been overwritten. The failure thus comes with inputs and results both
    // changed.
    if (++runs == 20) throw Failure(failure_code::kDivisionByZero);
  };
  EXPECT_THROW(compute_matrix(m, data, failing), Failure);
  EXPECT_EQ(data.v, before.v);
  EXPECT_EQ(data.r, before.r);
}

TEST(MatrixRuns, LeavingPutsTheUsersInputsBackExactlyAndRerunsTheModel) {
  DataSet data = testing::complete_data_set();
  const int vehicle_class = int(data.chosen_class);
  data.v(31) += 5;  // typed over the class default: putting back keeps it
  // The results must belong to the inputs before the copy is taken, or the rerun at the end could
  // not match it.
  run_cost_model(data.v, data.r);
  const DataSet before = data;
  {
    // Made before the first run, while the data set still holds the user's inputs.
    VariedInputs kept(data);
    SensitivityMatrix m = matrix_grid({8, 0, 300}, {4, 2, 9});
    compute_matrix(m, data);
    // Shows that the runs did leave the curvature moved, so the comparisons below are not met by
    // inputs that never changed.
    EXPECT_NE(data.v(8), before.v(8));
    // With the results emptied, they can equal the copy again only if putting back reruns the
    // model.
    data.r.clear();
    kept.put_back();
  }
  EXPECT_EQ(data.v, before.v);
  EXPECT_EQ(data.r, before.r);
  EXPECT_EQ(data.chosen_class, float(vehicle_class));
}

TEST(MatrixView, ShowsTheKeptValueOrItsPercentageOfTheComparisonCell) {
  const SensitivityMatrix m = hand_matrix();
  MatrixView view;
  EXPECT_EQ(shown_cell(m, view, 3, 2), 50);
  // Column 8, row 8 holds 10 x 8 + 20 x 7 = 220.
  EXPECT_EQ(shown_cell(m, view, 8, 8), 220);
  view.comparison = true;
  view.row = 2;
  view.column = 3;
  EXPECT_EQ(shown_cell(m, view, 3, 2), 0);
  // Against the 50 of column 3, row 2 this is (220 - 50) x 100 / 50 = 340; column 1, row 1 holds
  // 10 and gives -80.
  EXPECT_EQ(shown_cell(m, view, 8, 8), 340);
  EXPECT_EQ(shown_cell(m, view, 1, 1), -80);
  // A comparison cell of 0 divides by 0.0000001: matrix 13 (R(14) = 1 + 10 j + 20 (i - 1))
  // is never 0, but matrix 2 (R(3) = -10 + ...) is 0 in row 1, column 1.
  view.matrix = 2;
  view.row = 1;
  view.column = 1;
  EXPECT_EQ(shown_cell(m, view, 1, 1), 0);
  // R(3) in column 2, row 1 is -10 + 20 = 10, and the base is 0.
  EXPECT_FLOAT_EQ(shown_cell(m, view, 2, 1), 10 * 100 / 0.0000001f);
}

TEST(MatrixView, GoTakesWholeNumbersFromOneToSixtyNineRoundedHalfToEven) {
  // The second argument, 12, comes back when the typed number is refused. Rounding comes before
  // the range test: 69.4 becomes 69 and is taken, while 69.6 becomes 70 and 0.3 becomes 0, both
  // refused.
  const std::pair<float, int> cases[] = {{5, 5},     {0, 12},     {70, 12},    {-5, 12},
                                         {69, 69},   {1, 1},      {4.5f, 4},   {5.5f, 6},
                                         {0.3f, 12}, {69.6f, 12}, {69.4f, 69}, {1e9f, 12}};
  for (const auto& [typed, m] : cases) EXPECT_EQ(go_to_number(typed, 12), m) << typed;
}

}  // namespace
}  // namespace gux
