// The one-variable sensitivity chart: one input over eleven equal steps, the cost model
// run at each with 70 results kept, and one result drawn as bars of number signs on a
// scale that always holds zero.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "analyses/sensitivity_grid.h"
#include "analyses/sensitivity_rows.h"
#include "core/data_set.h"

namespace gux {

inline constexpr int kChartSteps = 11;
inline constexpr int kBarLength = 61;  // every bar text, blanks included
inline constexpr int kBarScale = 60;   // the positions the scale spans

// Results by (step s, result index k), from 0 as the store is laid out; s from 1 to 11
// and k from 1 to 70 are filled.
class ChartStore {
 public:
  static constexpr int kSteps = kChartSteps + 1;
  static constexpr int kResults = 73;

  float at(int s, int k) const { return values_.at(size_t(s) * kResults + size_t(k)); }
  float& at(int s, int k) { return values_.at(size_t(s) * kResults + size_t(k)); }

 private:
  std::array<float, size_t(kSteps* kResults)> values_{};
};

struct SensitivityChart {
  VariedInput variable;                    // p with its minimum and maximum
  std::array<float, kChartSteps + 1> x{};  // step values x(1) to x(11); x[0] unused
  ChartStore store;
};

// What the chart screen shows: chart m (R(m + 1)), the comparison switch and step o.
struct ChartView {
  int chart = kShownOnEntry;
  bool comparison = false;
  int step = 1;
};

// The shown values y(1) to y(11), the scale from L0 to L0 + W and the bar texts.
struct ChartPicture {
  std::array<float, kChartSteps + 1> y{};
  float low = 0;   // L0: the smallest of 0 and the shown values
  float high = 0;  // H0: the largest of 0 and the shown values
  float span = 0;  // W = H0 - L0, kZeroComparison when that is 0
  std::array<std::string, kChartSteps + 1> bars{};
};

// The step values, with nothing computed yet.
SensitivityChart chart_steps(const VariedInput& variable);

// The 11 runs: V(p) = x(s), the V(9) update when p is V(8), the model, R(1) to R(70)
// kept. `before_run` gets V(p) before each run (the progress display). The data set is
// left at the last step; a failed run puts inputs and results back exactly and goes on up.
void compute_chart(SensitivityChart& chart, DataSet& data, CostModel model = run_cost_model,
                   const std::function<void(float)>& before_run = {});

// The 61-character bar of value y on the scale from `low` over `span`: number signs from
// the zero position to y's, on the right of zero for a value above 0, on its left
// otherwise.
std::string bar_text(float y, float low, float span);

// The shown values, scale and bars of the view.
ChartPicture chart_picture(const SensitivityChart& chart, const ChartView& view);

}  // namespace gux
