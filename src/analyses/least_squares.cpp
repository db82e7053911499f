#include "analyses/least_squares.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace gux {

namespace {

// Indices count from 1, as the normal equations are written: rows 1 to k + 1 and columns
// 1 to k + 2, the last column holding the right-hand side.
constexpr int kSize = kMaxRegressors + 3;

bool all_equal(std::span<const Observation> data) {
  return std::all_of(data.begin(), data.end(),
                     [&](const Observation& o) { return o.y == data.front().y; });
}

}  // namespace

Fit least_squares_fit(std::span<const Observation> data, int k) {
  assert(k >= 1 && k <= kMaxRegressors);
  const int n = int(data.size());
  const int last = k + 2;  // the column of the dependent value
  Fit fit;
  const int coefficient_count = k + 1;
  fit.coefficients.assign(static_cast<size_t>(coefficient_count), 0.0f);
  if (n == 0) return fit;

  float row[kSize] = {};
  float m[kSize][kSize] = {};
  float moment[kSize] = {};     // first-moment sums; moment[last] is the sum of y squared
  float regressor[kSize] = {};  // the regressors' sums

  row[1] = 1;
  for (const Observation& o : data) {
    for (int j = 2; j <= k + 1; ++j) row[j] = o.x[size_t(j - 2)];
    row[last] = o.y;
    for (int r = 1; r <= k + 1; ++r) {
      for (int j = 1; j <= last; ++j) m[r][j] += row[r] * row[j];
      moment[r] = m[r][last];
    }
    moment[last] += o.y * o.y;
  }
  for (int r = 2; r <= k + 1; ++r) regressor[r] = m[1][r];

  for (int r = 1; r <= k + 1; ++r) {
    if (m[r][r] == 0) return fit;
    const float reciprocal = 1 / m[r][r];
    for (int j = 1; j <= last; ++j) m[r][j] *= reciprocal;
    for (int c = 1; c <= k + 1; ++c) {
      if (c == r) continue;
      const float factor = -m[c][r];
      for (int j = 1; j <= last; ++j) m[c][j] += m[r][j] * factor;
    }
  }
  for (int j = 1; j <= k + 1; ++j) fit.coefficients[size_t(j - 1)] = m[j][last];

  const float count = float(n);
  float ssr = 0;
  for (int r = 2; r <= k + 1; ++r) {
    ssr += (moment[r] - regressor[r] * moment[1] / count) * m[r][last];
  }
  const float sst = moment[last] - moment[1] * moment[1] / count;
  const float sse = sst - ssr;
  const float freedom = float(n - k - 1);
  if (sst == 0 || all_equal(data)) {
    fit.r_squared = 1;
    fit.standard_error = 0;
    return fit;
  }
  fit.r_squared = ssr / sst;
  fit.standard_error = freedom == 0 ? 0.0f : std::sqrt(std::fabs(sse / freedom));
  return fit;
}

}  // namespace gux
