#include "analyses/least_squares.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "model/checked_math.h"

namespace gux {

namespace {

// Indices count from 1, as the normal equations are written: rows 1 to k + 1 and columns
// 1 to k + 2, the last column holding the right-hand side.
constexpr int kSize = kMaxRegressors + 3;

bool all_equal(std::span<const Observation> data) {
  return std::all_of(data.begin(), data.end(),
                     [&](const Observation& o) { return o.y == data.front().y; });
}

// The fitted value of an observation: a + b1 x1 + ... + bk xk.
double fitted(const Observation& o, const double* b, int k) {
  double value = b[1];
  for (int j = 1; j <= k; ++j) value += b[j + 1] * double(o.x[size_t(j - 1)]);
  return value;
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

  // Single-precision sums lose most digits of the residual scatter: a close fit could
  // show R squared above 1 and a standard error far off.
  double row[kSize] = {};
  double m[kSize][kSize] = {};
  row[1] = 1;
  for (const Observation& o : data) {
    for (int j = 2; j <= k + 1; ++j) row[j] = double(o.x[size_t(j - 2)]);
    row[last] = double(o.y);
    for (int r = 1; r <= k + 1; ++r) {
      for (int j = 1; j <= last; ++j) m[r][j] += row[r] * row[j];
    }
  }

  for (int r = 1; r <= k + 1; ++r) {
    if (m[r][r] == 0) return fit;
    const double reciprocal = 1 / m[r][r];
    for (int j = 1; j <= last; ++j) m[r][j] *= reciprocal;
    for (int c = 1; c <= k + 1; ++c) {
      if (c == r) continue;
      const double factor = -m[c][r];
      for (int j = 1; j <= last; ++j) m[c][j] += m[r][j] * factor;
    }
  }
  double b[kSize] = {};
  for (int j = 1; j <= k + 1; ++j) b[j] = m[j][last];
  for (int j = 1; j <= k + 1; ++j) fit.coefficients[size_t(j - 1)] = checked::store(b[j]);

  if (all_equal(data)) {
    fit.r_squared = 1;
    fit.standard_error = 0;
    return fit;
  }
  double mean = 0;
  for (const Observation& o : data) mean += double(o.y);
  mean /= n;
  double sst = 0, sse = 0;
  for (const Observation& o : data) {
    const double spread = double(o.y) - mean;
    const double residual = double(o.y) - fitted(o, b, k);
    sst += spread * spread;
    sse += residual * residual;
  }
  fit.r_squared = checked::store(std::clamp(1 - sse / sst, 0.0, 1.0));
  const int freedom = n - k - 1;
  fit.standard_error = freedom == 0 ? 0.0f : checked::store(std::sqrt(std::fabs(sse / freedom)));
  return fit;
}

}  // namespace gux
