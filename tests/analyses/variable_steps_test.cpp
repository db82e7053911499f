#include "analyses/variable_steps.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "analyses/sensitivity_rows.h"
#include "analyses/varied_inputs.h"
#include "core/defaults_table.h"
#include "model/cost_model.h"
#include "platform/failure.h"
#include "support/data_sets.h"

namespace gux {
namespace {

// Class 5 (D(6, 5) = 93.4 for V(31) on a paved road) on a paved road of 100 degrees/km,
// with the user's own V(31), V(82), V(83) and V(85) typed over the class defaults.
DataSet users_data(float paved = 1) {
  testing::Road road;
  road.paved = paved;
  road.curvature = 100;
  DataSet data = testing::vehicle_on_road(5, road);
  data.v(31) = 50;
  data.v(82) = 0.5f;
  data.v(83) = 0.2f;
  data.v(85) = 0.9f;
  data.v(9) = 0.05f;
  run_cost_model(data.v, data.r);
  return data;
}

// What each model run of a table saw.
struct Seen {
  float v8, v9, v31, v85;
};
std::vector<Seen> seen;
void watching_model(const InputVector& v, ResultVector& r) {
  seen.push_back({v(8), v(9), v(31), v(85)});
  run_cost_model(v, r);
}

class CurvatureRules : public ::testing::Test {
 protected:
  void SetUp() override { seen.clear(); }
};

TEST_F(CurvatureRules, TheComparisonRunUpdatesOnlyTheSuperelevation) {
  DataSet data = users_data();
  comparison_run(data, 8, 200, watching_model);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].v8, 200);
  EXPECT_EQ(seen[0].v9, 0.00012f * 200);
  EXPECT_EQ(seen[0].v31, 50);  // the user's, not the class default
  EXPECT_EQ(seen[0].v85, 0.9f);
}

TEST_F(CurvatureRules, EachRowRunsTheRoadDependentRefresh) {
  DataSet data = users_data();
  SensitivityTable table;
  table.input = 8;
  table.range = {100, 300, 100, 200};
  table.model = watching_model;
  table.comparison_total = comparison_run(data, 8, 200);
  sensitivity_rows(data, table);
  ASSERT_EQ(seen.size(), 3u);
  for (size_t k = 0; k < 3; ++k) {
    const float x = float(100 * (k + 1));
    EXPECT_EQ(seen[k].v8, x);
    EXPECT_EQ(seen[k].v9, 0.00012f * x);
    EXPECT_EQ(seen[k].v31, 93.4f);  // D(6, 5)
    EXPECT_EQ(seen[k].v85, 1.0f);   // D(33, 5): no desired-speed reduction
  }
}

TEST_F(CurvatureRules, WithASurfaceNeitherPavedNorUnpavedTheSuperelevationStays) {
  DataSet data = users_data(0.5f);
  SensitivityTable table;
  table.input = 8;
  table.range = {100, 200, 100, 100};
  table.model = watching_model;
  table.comparison_total = comparison_run(data, 8, 150, watching_model);
  sensitivity_rows(data, table);
  ASSERT_EQ(seen.size(), 3u);
  for (const Seen& s : seen) EXPECT_EQ(s.v9, 0.05f);
}

// Putting back after the curvature was varied: the rows refreshed V(9), V(31), V(82),
// V(83) and V(85), yet every input comes back as the user typed it, not derived again.
TEST_F(CurvatureRules, PuttingBackRestoresEveryInputExactlyAndRerunsTheModel) {
  DataSet data = users_data();
  const InputVector before = data.v;
  {
    VariedInputs kept(data);
    comparison_run(data, 8, 250);
    set_table_step(data, 8, 300);
    EXPECT_NE(data.v(31), before(31));  // the refresh took the class default
    data.r.clear();
    kept.put_back();
  }
  EXPECT_EQ(data.v, before);
  ResultVector r;
  run_cost_model(before, r);
  EXPECT_EQ(data.r, r);
}

TEST(PuttingBack, AnotherInputComesBackWithTheResultsOfTheUsersInputs) {
  DataSet data = users_data();
  const DataSet before = data;
  {
    VariedInputs kept(data);
    comparison_run(data, 4, 9);
    set_table_step(data, 4, 12);
    EXPECT_NE(data.r, before.r);
    kept.put_back();
  }
  EXPECT_EQ(data.v, before.v);
  EXPECT_EQ(data.r, before.r);
}

TEST(PuttingBack, AFailureBringsBackInputsAndResultsExactly) {
  DataSet data = users_data();
  const DataSet before = data;
  try {
    VariedInputs kept(data);
    set_table_step(data, 8, 400);
    run_cost_model(data.v, data.r);
    throw std::runtime_error("a row failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(data.v, before.v);
  EXPECT_EQ(data.r, before.r);
}

// The user's inputs themselves fail in the model (a table varies the input that made
// them fail): the rerun of putting back fails, and the results come back as they were.
TEST(PuttingBack, AFailedRerunBringsBackTheResultsToo) {
  DataSet data = users_data();
  data.v(82) = -1;  // a negative side friction fails on a curved road
  const DataSet before = data;
  try {
    VariedInputs kept(data);
    set_chart_step(data, 8, 0);
    run_cost_model(data.v, data.r);
    kept.put_back();
    ADD_FAILURE() << "the rerun did not fail";
  } catch (const Failure&) {
  }
  EXPECT_EQ(data.v, before.v);
  EXPECT_EQ(data.r, before.r);
}

TEST(StepRules, TheChartAndTheMatrixUpdateOnlyTheSuperelevation) {
  DataSet data = users_data();
  set_chart_step(data, 8, 300);
  EXPECT_EQ(data.v(9), 0.00012f * 300);
  EXPECT_EQ(data.v(31), 50);

  data = users_data(0);
  set_matrix_step(data, 4, 7, 8, 200);
  EXPECT_EQ(data.v(4), 7);
  EXPECT_EQ(data.v(9), 0.00017f * 200);
  EXPECT_EQ(data.v(31), 50);

  data = users_data();
  set_matrix_step(data, 4, 7, 5, 2);  // V(8) not chosen: V(9) as the user left it
  EXPECT_EQ(data.v(9), 0.05f);
  set_chart_step(data, 4, 6);
  EXPECT_EQ(data.v(9), 0.05f);
}

}  // namespace
}  // namespace gux
