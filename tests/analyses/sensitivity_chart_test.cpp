#include "analyses/sensitivity_chart.h"

#include <gtest/gtest.h>

#include <limits>

#include <string>
#include <vector>

#include "analyses/hand_runs.h"
#include "analyses/varied_inputs.h"
#include "core/program_version.h"
#include "core/string_sink.h"
#include "platform/failure.h"
#include "support/data_sets.h"

namespace gux {
namespace {

// 61 characters with number signs at positions `from` to `to` (none when to < from).
std::string bar(int from, int to) {
  std::string text(61, ' ');
  for (int p = from; p <= to; ++p) text[size_t(p - 1)] = '#';
  return text;
}
const std::string kNoBar(61, ' ');

// --- Steps, runs and bars ------------------------------------------------------------------

TEST(ChartSteps, ElevenEqualStepsIncludingBothEnds) {
  struct Case {
    float minimum, maximum;
    std::vector<float> steps;
  };
  const Case cases[] = {
      {2, 12, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
      {12, 2, {12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2}},
      {-30, 30, {-30, -24, -18, -12, -6, 0, 6, 12, 18, 24, 30}},
  };
  for (const Case& c : cases) {
    const SensitivityChart chart = chart_steps({4, c.minimum, c.maximum});
    for (int s = 1; s <= kChartSteps; ++s) {
      EXPECT_EQ(chart.x[size_t(s)], c.steps[size_t(s - 1)]) << c.minimum << " to " << c.maximum;
    }
  }
}

TEST(ChartRuns, KeepSeventyResultsOfEachStepAndTheSuperelevationFollowsTheCurvature) {
  DataSet data;
  data.v(3) = 0;  // unpaved: V(9) = 0.00017 V(8)
  SensitivityChart chart = chart_steps({8, 0, 100});
  std::vector<float> shown;
  compute_chart(
      chart, data,
      [](const InputVector& v, ResultVector& r) {
        for (int k = 1; k <= kResultCount; ++k) r(k) = float(k) * 1000 + v(8);
        r(2) = v(9);
      },
      [&](float x) { shown.push_back(x); });
  EXPECT_EQ(shown, (std::vector<float>{0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));
  for (int s = 1; s <= kChartSteps; ++s) {
    const float x = float(10 * (s - 1));
    EXPECT_FLOAT_EQ(chart.store.at(s, 2), 0.00017f * x);
    EXPECT_EQ(chart.store.at(s, 13), 13000 + x);
    EXPECT_EQ(chart.store.at(s, 70), 70000 + x);
    EXPECT_EQ(chart.store.at(s, 71), 0) << "R(71) is not kept";
  }
  EXPECT_EQ(data.v(8), 100);  // left at the last step for the screen to put back
}

TEST(ChartRuns, AFailedRunPutsInputsAndResultsBackExactly) {
  DataSet data;
  data.v(8) = 75;
  data.v(9) = 0.25f;
  data.r(13) = 999;
  const DataSet before = data;
  static int runs;
  runs = 0;
  SensitivityChart chart = chart_steps({8, 0, 100});
  auto failing = [](const InputVector& v, ResultVector& r) {
    r(13) = v(8);
    if (++runs == 7) throw Failure(failure_code::kOverflow);
  };
  EXPECT_THROW(compute_chart(chart, data, failing), Failure);
  EXPECT_EQ(data.v, before.v);
  EXPECT_EQ(data.r, before.r);
}

TEST(ChartRuns, LeavingPutsTheUsersInputsBackExactlyAndRerunsTheModel) {
  DataSet data = testing::complete_data_set();
  data.v(82) += 1;  // typed over the class default: putting back keeps it
  run_cost_model(data.v, data.r);
  const DataSet before = data;
  {
    VariedInputs kept(data);
    SensitivityChart chart = chart_steps({8, 0, 300});
    compute_chart(chart, data);
    data.r.clear();
    kept.put_back();
  }
  EXPECT_EQ(data.v, before.v);
  EXPECT_EQ(data.r, before.r);
}

TEST(ChartBars, FillFromTheZeroPositionToTheValue) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  struct Case {
    float y, low, span;
    std::string bar;
  };
  const Case cases[] = {
      // values from -30 to 30: zero at position 31
      {30, -30, 60, bar(31, 60)},
      {-30, -30, 60, bar(1, 30)},
      {0, -30, 60, kNoBar},
      {-24, -30, 60, bar(7, 30)},
      {6, -30, 60, bar(31, 36)},
      // all positive: every bar from position 1, the largest to 60
      {66, 0, 66, bar(1, 60)},
      {60, 0, 66, bar(1, 55)},  // 54.55 rounds up
      {6, 0, 66, bar(1, 5)},    // 5.45 rounds down
      // positions that fall on a half round to the even neighbour
      {1, 0, 24, bar(1, 2)},       // 2.5
      {3, 0, 24, bar(1, 8)},       // 7.5
      {-1, -24, 24, bar(59, 60)},  // w = 57.5 -> 58, zero at 60
      // all zero: a span of 0.0000001 and no bars
      {0, 0, 0.0000001f, kNoBar},
      // all negative: zero at position 61, the smallest value from position 1
      {-10, -10, 10, bar(1, 60)},
      {-5, -10, 10, bar(31, 60)},
      // comparisons against a tiny base: values so large that y x 60 overflows, or infinite
      {3e38f, 0, 3e38f, bar(1, 60)},
      {1.5e38f, 0, 3e38f, bar(1, 30)},
      {-1.5e38f, -3e38f, 3e38f, bar(31, 60)},
      {kInf, 0, kInf, bar(1, 60)},
      {5, 0, kInf, kNoBar},
      {-kInf, -kInf, kInf, bar(1, 60)},
      {5, -kInf, kInf, kNoBar},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(bar_text(c.y, c.low, c.span), c.bar) << c.y << " on " << c.low << " + " << c.span;
  }
}

TEST(ChartPicture, ScaleHoldsZeroAndTheComparisonStepIsZero) {
  const SensitivityChart chart = hand_chart();
  ChartView view;
  ChartPicture p = chart_picture(chart, view);
  EXPECT_EQ(p.low, -30);
  EXPECT_EQ(p.high, 30);
  EXPECT_EQ(p.span, 60);
  EXPECT_EQ(p.bars[1], bar(1, 30));
  EXPECT_EQ(p.bars[6], kNoBar);
  EXPECT_EQ(p.bars[11], bar(31, 60));

  view.chart = 13;  // 6 to 66: the scale still starts at 0
  p = chart_picture(chart, view);
  EXPECT_EQ(p.low, 0);
  EXPECT_EQ(p.span, 66);
  EXPECT_EQ(p.bars[11], bar(1, 60));

  view.chart = 1;  // all zero
  p = chart_picture(chart, view);
  EXPECT_EQ(p.span, 0.0000001f);
  for (int s = 1; s <= kChartSteps; ++s) EXPECT_EQ(p.bars[size_t(s)], kNoBar);

  // Switch on, compared with step 6 (x = 0, R(16) = 60): (x + 60 - 60) x 100 / 60, that
  // is -50 to 50 in steps of 10; the comparison step shows 0 and no bar, the larger
  // values bars right of zero, the smaller ones left of it.
  view.chart = 15;
  view.comparison = true;
  view.step = 6;
  p = chart_picture(chart, view);
  for (int s = 1; s <= kChartSteps; ++s) EXPECT_EQ(p.y[size_t(s)], float(10 * (s - 6)));
  EXPECT_EQ(p.bars[6], kNoBar);
  EXPECT_EQ(p.bars[7], bar(31, 36));
  EXPECT_EQ(p.bars[5], bar(25, 30));

  // A comparison step whose value is 0 divides by 0.0000001.
  view.chart = 12;
  p = chart_picture(chart, view);
  EXPECT_FLOAT_EQ(p.y[11], 30 * 100 / 0.0000001f);
}

}  // namespace
}  // namespace gux
