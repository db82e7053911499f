// The cost model as a whole: the result assembly, what a run writes and leaves alone, and
// how failures leave the results.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "model/case_name.h"
#include "model/cost_model.h"
#include "platform/failure.h"
#include "support/data_sets.h"

namespace gux {
namespace {

using testing::case_name;
using testing::Road;
using testing::vehicle_on_road;

// Fields not named here keep the defaults of Road. Slopes both ways and a curvature well above 0
// keep the braking and curvature limits from being absent, unlike the two tests that ask for a
// gentle or straight road.
const Road kHillyRoad{.roughness = 4, .uphill = 4, .downhill = 4, .curvature = 120};

// Results of an earlier run that a failing run must not disturb.
ResultVector earlier_results() {
  ResultVector r;
  // Every entry gets its own value, from R(1) = 1001 to R(72) = 1072, so an entry that was
  // overwritten, cleared or moved shows up by its index.
  for (int i = 1; i <= kResultCount; ++i) r(i) = 1000.0f + i;
  return r;
}

// The expected costs are worked out from the quantities and prices of the same run, so this test
// checks the assembly of the results and not the size of the quantities.
TEST(ResultAssembly, CostsPriceEachQuantityAndTheTotalIsTheirSum) {
  DataSet data = vehicle_on_road(8, kHillyRoad, {.passengers = 2});
  const InputVector& v = data.v;
  run_cost_model(data.v, data.r);
  const ResultVector& r = data.r;
  EXPECT_FLOAT_EQ(r(14), r(2) * v(64));
  EXPECT_FLOAT_EQ(r(15), r(3) * v(65));
  EXPECT_FLOAT_EQ(r(16), r(4) * v(66));
  EXPECT_FLOAT_EQ(r(17), r(5) * v(67));
  EXPECT_FLOAT_EQ(r(18), r(6) * v(68));
  // Cargo holding takes V(70) and labour V(69), the other way round from input page 6.
  EXPECT_FLOAT_EQ(r(19), r(7) * v(70));
  EXPECT_FLOAT_EQ(r(20), r(8) * v(69));
  // V(63) is a percentage here: a value of 8 multiplies the quantity by 0.08. The same rate prices
  // R(9), R(10) and R(11).
  EXPECT_FLOAT_EQ(r(21), r(9) * v(63) / 100);
  EXPECT_FLOAT_EQ(r(22), r(10) * v(63) / 100);
  EXPECT_FLOAT_EQ(r(23), r(11) * v(63) / 100);
  EXPECT_FLOAT_EQ(r(24), v(72) * 1000);
  double sum = 0;
  for (int i = 14; i <= 24; ++i) sum += r(i);
  // The tolerance is relative because the costs were each rounded to float, while this sum is kept
  // in double.
  EXPECT_NEAR(r(13), sum, 1e-6 * sum);
}

TEST(ResultAssembly, SharesOfTheTotalAddUpTo100) {
  DataSet data = vehicle_on_road(2, kHillyRoad);
  run_cost_model(data.v, data.r);
  EXPECT_EQ(data.r(25), 100);
  double shares = 0;
  // The shares stand in the order of the costs, 12 places further on: R(26) is the share of R(14)
  // and R(36) that of R(24).
  for (int i = 26; i <= 36; ++i) {
    EXPECT_FLOAT_EQ(data.r(i), data.r(i - 12) * 100 / data.r(13)) << "R(" << i << ")";
    shares += data.r(i);
  }
  EXPECT_NEAR(shares, 100, 1e-4);
}

TEST(ResultAssembly, MeanSpeedIsReportedTwiceAndDirectionalSpeedsInKmh) {
  DataSet data = vehicle_on_road(6, kHillyRoad);
  run_cost_model(data.v, data.r);
  EXPECT_EQ(data.r(45), data.r(12));
  // The harmonic mean of R(43) and R(44) with the uphill share of 50%.
  EXPECT_NEAR(data.r(12), 2 / (1 / data.r(43) + 1 / data.r(44)), 1e-5 * data.r(12));
}

TEST(ResultAssembly, StraightRoadShowsTheAbsentCurvatureLimit) {
  DataSet data = vehicle_on_road(8, {.roughness = 4, .curvature = 0});
  run_cost_model(data.v, data.r);
  // A limit that does not apply is held as the huge speed 1E+35 and still converted to km/h with
  // 3.6. The product is written in float so that the exact comparison holds.
  EXPECT_EQ(data.r(40), 3.6f * 1E+35f);
  EXPECT_EQ(data.r(56), 0);
  EXPECT_EQ(data.r(57), 0);
}

TEST(ResultAssembly, GentleDownhillShowsTheAbsentBrakingLimit) {
  DataSet data = vehicle_on_road(5, {.roughness = 4, .downhill = 1});
  run_cost_model(data.v, data.r);
  // A downhill slope of 1 is too gentle for braking to limit the speed, so the same huge value
  // appears as for a missing curvature limit.
  EXPECT_EQ(data.r(39), 3.6f * 1E+35f);
}

TEST(ResultAssembly, OverheadAloneMakesTheWholeTotal) {
  DataSet data = vehicle_on_road(3, kHillyRoad);
  // With every price and the rate at 0, the overhead alone is left: 0.02 * 1000 = 20. Its share is
  // then 20 * 100 / 20 = 100 and the other ten are 0.
  for (int i = 63; i <= 71; ++i) data.v(i) = 0;
  data.v(72) = 0.02f;
  run_cost_model(data.v, data.r);
  EXPECT_FLOAT_EQ(data.r(24), 20);
  EXPECT_FLOAT_EQ(data.r(13), 20);
  for (int i = 26; i <= 35; ++i) EXPECT_EQ(data.r(i), 0) << "R(" << i << ")";
  EXPECT_EQ(data.r(36), 100);
}

TEST(CostModel, WritesOnlyR2ToR70) {
  DataSet data = vehicle_on_road(4, kHillyRoad);
  data.r = earlier_results();
  run_cost_model(data.v, data.r);
  EXPECT_EQ(data.r(1), 1001);
  EXPECT_EQ(data.r(71), 1071);
  EXPECT_EQ(data.r(72), 1072);
  // An entry still holding its filler counts as not written. This relies on no real result being
  // equal to 1000 plus its index.
  for (int i = 2; i <= 70; ++i) EXPECT_NE(data.r(i), 1000.0f + i) << "R(" << i << ")";
}

TEST(CostModel, LightClassClearsTheTreadWearResultsOfAnEarlierHeavyRun) {
  DataSet data = vehicle_on_road(8, kHillyRoad);
  run_cost_model(data.v, data.r);
  // An ASSERT, since the zeros expected below prove nothing unless the heavy run really left
  // positive values behind.
  for (int i = 63; i <= 67; ++i) ASSERT_GT(data.r(i), 0) << "R(" << i << ")";

  DataSet light = vehicle_on_road(2, kHillyRoad);
  // The light inputs are run into the result vector of the heavy run on purpose. Entries that the
  // model merely skipped for a light class would keep their old values and be seen.
  run_cost_model(light.v, data.r);
  for (int i = 63; i <= 67; ++i) EXPECT_EQ(data.r(i), 0) << "R(" << i << ")";
  // R(68) is the roughness line: 0.0114 + 0.000137 x 52.
  EXPECT_FLOAT_EQ(data.r(68), 0.018524f);
}

TEST(CostModel, DoesNotReadTheSwitchesThatActThroughTheRefresh) {
  DataSet data = vehicle_on_road(5, kHillyRoad);
  run_cost_model(data.v, data.r);
  const ResultVector before = data.r;
  // The switches are changed with no refresh in between, so the other inputs stay as they were and
  // a difference could come only from the model reading V(3) or V(11) itself. chosen_class is not
  // part of the two vectors handed over.
  data.v(3) = 0;
  data.v(11) = 1;
  data.chosen_class = 9;
  run_cost_model(data.v, data.r);
  EXPECT_EQ(data.r, before);
}

TEST(CostModel, TotalOfZeroWritesQuantitiesAndCostsThenFailsWithDivisionByZero) {
  // The same vehicle and road with prices left in, as the reference for the quantities, which must
  // not depend on prices.
  DataSet priced = vehicle_on_road(7, kHillyRoad);
  run_cost_model(priced.v, priced.r);

  DataSet data = vehicle_on_road(7, kHillyRoad);
  // Every price, the overhead and the rate become 0, so the total is 0 and the shares would have
  // to divide by it.
  for (int i = 64; i <= 72; ++i) data.v(i) = 0;
  data.v(63) = 0;
  data.r = earlier_results();
  try {
    run_cost_model(data.v, data.r);
    FAIL() << "a total of 0 did not fail";
  } catch (const Failure& f) {
    EXPECT_EQ(f.code(), 11);
  }
  // Quantities as in the priced run (interest aside, at a rate of 0 now), costs and total 0,
  // everything after as before.
  for (int i = 2; i <= 12; ++i) {
    // R(11) depends on the rate V(63) itself and not just through its cost, so it is left out here
    // and expected to be 0 below.
    if (i != 11) {
      EXPECT_EQ(data.r(i), priced.r(i)) << "R(" << i << ")";
    }
  }
  EXPECT_EQ(data.r(11), 0);
  for (int i = 13; i <= 24; ++i) EXPECT_EQ(data.r(i), 0) << "R(" << i << ")";
  // The failure comes before the first share, so R(25) and everything after it keep the filler.
  for (int i = 25; i <= 72; ++i) EXPECT_EQ(data.r(i), 1000.0f + i) << "R(" << i << ")";
  EXPECT_EQ(data.r(1), 1001);
}

TEST(CostModel, CostsThatCancelAlsoFailAfterWritingTheCosts) {
  DataSet data = vehicle_on_road(1, kHillyRoad);
  for (int i = 64; i <= 71; ++i) data.v(i) = 0;
  data.v(57) = 0;  // no parts
  data.v(63) = 0;
  data.v(72) = 0.5f;
  data.v(67) = 1;
  // An overhead of 0.5, which is 500 as a cost, keeps the total from being 0, so this first run
  // can finish and give the crew cost.
  run_cost_model(data.v, data.r);  // priced crew time and overhead
  const float crew_cost = data.r(17);
  data.v(72) = -crew_cost / 1000;  // an overhead that cancels the crew cost exactly
  data.r = earlier_results();
  // Dividing by 1000 and multiplying again in float need not return the same number. If it does
  // not, the total is a tiny remainder and not 0, and the test has nothing to check.
  if (data.v(72) * 1000 != -crew_cost) GTEST_SKIP() << "crew cost not exactly cancellable";
  EXPECT_THROW(run_cost_model(data.v, data.r), Failure);
  EXPECT_EQ(data.r(13), 0);
  // The costs are already written when the run fails, while R(25) below still has its filler of
  // 1025.
  EXPECT_EQ(data.r(24), -crew_cost);
  EXPECT_EQ(data.r(25), 1025);
}

struct FailureCase {
  const char* name;
  // Spoils the valid inputs of a class 8 vehicle in place, so that each case differs from a
  // working run only by what it sets.
  std::function<void(InputVector&)> change;
  int code;
};

// Shown in the test names instead of the case's bytes.
void PrintTo(const FailureCase& c, std::ostream* os) {
  *os << c.name;
}

// Code 11 marks a zero that ends up as a divisor, 5 an argument outside the domain of a root,
// power or logarithm, and 6 a value beyond the float range. Inputs may be valid floats and still
// overflow in the calculation, as the two masses of 3e38 do.
const FailureCase kFailures[] = {
    {"no drag coefficient", [](InputVector& v) { v(32) = 0; }, 11},
    {"no frontal area", [](InputVector& v) { v(33) = 0; }, 11},
    {"no driving power", [](InputVector& v) { v(29) = 0; }, 11},
    {"no roughness", [](InputVector& v) { v(4) = 0; }, 11},
    {"no desired speed", [](InputVector& v) { v(31) = 0; }, 11},
    {"no desired-speed factor", [](InputVector& v) { v(85) = 0; }, 11},
    {"no speed dispersion exponent", [](InputVector& v) { v(86) = 0; }, 11},
    {"altitude beyond the density formula", [](InputVector& v) { v(10) = 50000; }, 5},
    {"uphill resistance below zero", [](InputVector& v) { v(5) = -20; }, 5},
    {"negative side friction", [](InputVector& v) { v(82) = -1; }, 5},
    {"superelevation below the negative side friction", [](InputVector& v) { v(9) = -0.5f; }, 5},
    {"negative rolling resistance", [](InputVector& v) { v(99) = -30; }, 5},
    {"gross mass beyond the float range", [](InputVector& v) { v(27) = v(28) = 3e38f; }, 6},
    {"no engine speed with rule 2",
     [](InputVector& v) {
       v(13) = 2;
       v(101) = 2;
       v(34) = 0;
     },
     11},
    {"no tires for a heavy class", [](InputVector& v) { v(40) = 0; }, 11},
    {"no rubber volume for a heavy class", [](InputVector& v) { v(41) = 0; }, 11},
    {"no tread wear for a heavy class",
     [](InputVector& v) {
       v(44) = 0;
       v(45) = 0;
     },
     11},
    {"no annual distance", [](InputVector& v) { v(52) = 0; }, 11},
    {"no annual hours", [](InputVector& v) { v(53) = 0; }, 11},
    {"no service life", [](InputVector& v) { v(55) = 0; }, 11},
    {"negative accumulated distance", [](InputVector& v) { v(57) = -100; }, 5},
    {"negative parts under the fractional labour exponent", [](InputVector& v) { v(75) = -1; }, 5},
    {"no service life kept constant",
     [](InputVector& v) {
       // The case above has the same zero service life without V(56) set. This one makes sure the
       // constant setting does not get round the division.
       v(55) = 0;
       v(56) = 1;
     },
     11},
    {"parts exponential beyond the float range", [](InputVector& v) { v(76) = 1e6f; }, 6},
    {"labour exponential beyond the float range", [](InputVector& v) { v(80) = 100; }, 6},
    {"fuel cost beyond the float range", [](InputVector& v) { v(64) = 3e38f; }, 6},
};

class ModelFailure : public ::testing::TestWithParam<FailureCase> {};

// Unlike a total of 0, these failures must leave no trace in the results, even the fuel cost,
// which overflows only when the quantities are already known. The model may therefore store
// nothing until these calculations have all succeeded.
TEST_P(ModelFailure, FailsWithItsCodeAndLeavesTheResultsAsTheyWere) {
  DataSet data = vehicle_on_road(8, kHillyRoad);
  data.v(77) = 190;  // the exponential parts range, so that V(76) reaches an exponential
  GetParam().change(data.v);
  data.r = earlier_results();
  try {
    run_cost_model(data.v, data.r);
    FAIL() << GetParam().name << " did not fail";
  } catch (const Failure& f) {
    EXPECT_EQ(f.code(), GetParam().code) << GetParam().name;
  }
  // Compares the whole vector, so a single entry written before the failure is enough to fail the
  // case.
  EXPECT_EQ(data.r, earlier_results());
}

INSTANTIATE_TEST_SUITE_P(Model, ModelFailure, ::testing::ValuesIn(kFailures),
                         case_name<FailureCase>);

}  // namespace
}  // namespace gux
