#include "analyses/sensitivity_chart.h"

#include <algorithm>
#include <cmath>

#include "analyses/variable_steps.h"
#include "analyses/varied_inputs.h"
#include "core/decimal_rounding.h"

namespace gux {

namespace {

// A scale position: value x 60 / span, rounded to a whole number (halves to even). The value
// lies between 0 and the span, but a comparison against a tiny base can make it so large
// that value x 60 overflows, or infinite: the position then comes from the quotient in
// double precision, or is the far end for an infinite value on an infinite span.
int scale_position(float value, float span) {
  float scaled = value * float(kBarScale) / span;
  if (std::isinf(scaled) && std::isfinite(value)) {
    scaled = float(double(value) * kBarScale / double(span));
  }
  if (std::isnan(scaled)) scaled = value > 0 ? float(kBarScale) : 0.0f;
  return int(decimal_round(std::clamp(scaled, 0.0f, float(kBarScale)), 0));
}

// `count` copies of `c` from position `from` (1-based), dropping what passes position 61.
void replace(std::string& bar, int from, int count, char c) {
  for (int k = 0; k < count; ++k) {
    const int position = from + k;
    if (position >= 1 && position <= kBarLength) bar[size_t(position - 1)] = c;
  }
}

}  // namespace

SensitivityChart chart_steps(const VariedInput& variable) {
  SensitivityChart chart;
  chart.variable = variable;
  for (int s = 1; s <= kChartSteps; ++s) {
    chart.x[size_t(s)] = step_value(variable.minimum, variable.maximum, s, kChartSteps - 1);
  }
  return chart;
}

void compute_chart(SensitivityChart& chart, DataSet& data, CostModel model,
                   const std::function<void(float)>& before_run) {
  VariedInputs kept(data);
  const int p = chart.variable.input;
  for (int s = 1; s <= kChartSteps; ++s) {
    set_chart_step(data, p, chart.x[size_t(s)]);
    if (before_run) before_run(data.v(p));
    model(data.v, data.r);
    for (int k = 1; k <= kKeptResults; ++k) chart.store.at(s, k) = data.r(k);
  }
}

std::string bar_text(float y, float low, float span) {
  std::string bar(size_t(kBarLength), ' ');
  const int zero = scale_position(0.0f - low, span);
  if (y > 0) {
    replace(bar, zero + 1, scale_position(y, span), '#');
  } else {
    replace(bar, 1, zero, '#');
    replace(bar, 1, scale_position(y - low, span), ' ');
  }
  return bar;
}

ChartPicture chart_picture(const SensitivityChart& chart, const ChartView& view) {
  ChartPicture picture;
  const int k = view.chart + 1;
  const float base = chart.store.at(view.step, k);
  for (int s = 1; s <= kChartSteps; ++s) {
    const float value = chart.store.at(s, k);
    picture.y[size_t(s)] = view.comparison ? comparison_percent(value, base) : value;
    picture.low = std::min(picture.low, picture.y[size_t(s)]);
    picture.high = std::max(picture.high, picture.y[size_t(s)]);
  }
  picture.span = picture.high - picture.low;
  if (picture.span == 0) picture.span = kZeroComparison;
  for (int s = 1; s <= kChartSteps; ++s) {
    picture.bars[size_t(s)] = bar_text(picture.y[size_t(s)], picture.low, picture.span);
  }
  return picture;
}

}  // namespace gux
