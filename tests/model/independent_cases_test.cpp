// The cost model against a second, separately written model, tests/model/independent_model.py.
// The test command runs its full comparison of a few thousand data sets against gux-calc; the
// cases here are a sample of those data sets that together take every branch of the model for
// every vehicle class, pinned with the results the script computes for them, and a few
// realistic data sets pinned with every result (independent_model.py --pin writes
// independent_cases.inc).
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

#include "core/data_set.h"
#include "core/defaults_table.h"
#include "model/case_name.h"
#include "model/cost_model.h"

namespace gux {
namespace {

using testing::case_name;

struct Setting {
  int index;
  float value;
};

struct IndependentCase {
  const char* name;
  int vehicle_class;
  std::vector<Setting> settings;  // inputs that differ from kUserData, road inputs included
  std::vector<float> expected;    // R(i) for every i of kCheckedResults
};

#include "model/independent_cases.inc"

void PrintTo(const IndependentCase& c, std::ostream* os) {
  *os << c.name;
}

void apply(InputVector& v, const Setting* begin, const Setting* end) {
  for (const Setting* s = begin; s != end; ++s) v(s->index) = s->value;
}

// The data set as the program builds it: road and switches first, then the class's defaults
// with their road-dependent inputs, then the user's own data over them.
DataSet build(const IndependentCase& c) {
  DataSet data;
  const Setting* settings = c.settings.data();
  for (int pass = 0; pass < 2; ++pass) {
    apply(data.v, std::begin(kUserData), std::end(kUserData));
    apply(data.v, settings, settings + c.settings.size());
    if (pass == 0) collect_defaults(data, c.vehicle_class);
  }
  road_dependent_refresh(data);
  return data;
}

class IndependentModel : public ::testing::TestWithParam<IndependentCase> {};

TEST_P(IndependentModel, AgreesWithTheSecondModelWithinSinglePrecision) {
  const IndependentCase& c = GetParam();
  ASSERT_EQ(c.expected.size(), std::size(kCheckedResults));
  DataSet data = build(c);
  run_cost_model(data.v, data.r);
  for (size_t k = 0; k < c.expected.size(); ++k) {
    const int i = kCheckedResults[k];
    EXPECT_NEAR(data.r(i), c.expected[k], 1e-5 * std::fabs(c.expected[k])) << "R(" << i << ")";
  }
}

INSTANTIATE_TEST_SUITE_P(Model, IndependentModel, ::testing::ValuesIn(kIndependentCases),
                         case_name<IndependentCase>);

class WorkedCase : public ::testing::TestWithParam<IndependentCase> {};

// Every result the model writes, R(2) to R(70), closely; R(1), R(71) and R(72) untouched.
TEST_P(WorkedCase, GivesEveryResultOfTheSecondModel) {
  const IndependentCase& c = GetParam();
  ASSERT_EQ(c.expected.size(), 69u);
  DataSet data = build(c);
  data.r(1) = 7;
  data.r(71) = 8;
  data.r(72) = 9;
  run_cost_model(data.v, data.r);
  for (int i = 2; i <= 70; ++i) {
    const float expected = c.expected[size_t(i - 2)];
    EXPECT_NEAR(data.r(i), expected, 2e-6f * std::fabs(expected)) << "R(" << i << ")";
  }
  EXPECT_EQ(data.r(1), 7);
  EXPECT_EQ(data.r(71), 8);
  EXPECT_EQ(data.r(72), 9);
}

INSTANTIATE_TEST_SUITE_P(Model, WorkedCase, ::testing::ValuesIn(kWorkedCases),
                         case_name<IndependentCase>);

}  // namespace
}  // namespace gux
