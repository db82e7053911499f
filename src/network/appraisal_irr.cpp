#include "network/appraisal_irr.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace gux {

namespace {

int sign(double x) {
  return (x > 0) - (x < 0);
}

// The sign changes of `values`, zeros skipped.
int sign_changes(std::span<const double> values) {
  int changes = 0;
  int last = 0;
  for (const double value : values) {
    const int s = sign(value);
    if (s == 0) continue;
    if (last != 0 && s != last) ++changes;
    last = s;
  }
  return changes;
}

// The present value at `rate` of the stream without its leading zeros (which do not move
// its roots), times (1 + rate)^m, m its last year: the polynomial sum a_j y^(m-j) in
// y = 1 + rate, by Horner's rule. Near a rate of -1 it tends to the last value and for
// large rates to the first, never to inf - inf, so its sign holds at both ends of the
// search.
double scaled_present_value(std::span<const double> stream, double rate) {
  const double y = 1 + rate;
  double value = 0;
  for (const double a : stream) value = value * y + a;
  return value;
}

int present_value_sign(std::span<const double> stream, double rate) {
  return sign(scaled_present_value(stream, rate));
}

// The values of scaled_present_value at each of `rates`, reckoned side by side: the
// chains of Horner's rule do not wait on one another, so several cost about what one does.
template <size_t N>
void scaled_present_values(std::span<const double> stream, const std::array<double, N>& rates,
                           std::array<double, N>& values) {
  std::array<double, N> y;
  for (size_t k = 0; k < N; ++k) {
    y[k] = 1 + rates[k];
    values[k] = 0;
  }
  for (const double a : stream) {
#pragma GCC unroll 16  // each chain in a register of its own
    for (size_t k = 0; k < N; ++k) values[k] = values[k] * y[k] + a;
  }
}

// The root of the stream's present value between `low` (whose sign is `low_sign`) and
// an upper end doubled from 1 until the sign there differs, bisected to adjacent doubles.
// Each round evaluates the next four levels of midpoints at once (the middle, the middles
// of both halves, of the four quarters, of the eight eighths) and walks down them as one
// bisection step after another would, so the root is the plain bisection's, found in a
// quarter of the rounds.
double bisect_root(std::span<const double> stream, double low, int low_sign) {
  double high = 1;
  while (present_value_sign(stream, high) == low_sign) high *= 2;
  if (present_value_sign(stream, high) == 0) return high;
  if (high > 1) low = std::max(low, high / 2);  // the sign at high / 2 is still low_sign
  constexpr int kLevels = 4;
  constexpr size_t kPoints = (size_t(1) << kLevels) - 1;
  // Point k's interval is [lows[k], highs[k]]; its halves are points 2k + 1 (below the
  // middle) and 2k + 2 (above it).
  std::array<double, kPoints> lows, highs, middles, values;
  for (;;) {
    lows[0] = low;
    highs[0] = high;
    for (size_t k = 0; k < kPoints; ++k) {
      middles[k] = lows[k] + (highs[k] - lows[k]) / 2;
      if (2 * k + 2 < kPoints) {
        lows[2 * k + 1] = lows[k];
        highs[2 * k + 1] = middles[k];
        lows[2 * k + 2] = middles[k];
        highs[2 * k + 2] = highs[k];
      }
    }
    scaled_present_values(stream, middles, values);
    size_t k = 0;
    for (int level = 0; level < kLevels; ++level) {
      const double middle = middles[k];
      if (middle <= low || middle >= high) {  // adjacent doubles
        // Of the two, the one nearer the root.
        return std::abs(scaled_present_value(stream, high)) <
                       std::abs(scaled_present_value(stream, low))
                   ? high
                   : low;
      }
      const int s = sign(values[k]);
      if (s == 0) return middle;
      if (s == low_sign) {
        low = middle;
        k = 2 * k + 2;
      } else {
        high = middle;
        k = 2 * k + 1;
      }
    }
  }
}

}  // namespace

RateOfReturn internal_rate_of_return(std::span<const double> net_benefits) {
  RateOfReturn result;
  size_t first = 0;
  while (first < net_benefits.size() && net_benefits[first] == 0) ++first;
  size_t end = net_benefits.size();
  while (end > first && net_benefits[end - 1] == 0) --end;
  const std::span<const double> stream = net_benefits.subspan(first, end - first);

  result.sign_changes = sign_changes(stream);
  if (result.sign_changes == 0) {
    result.reason = "no sign change";
    return result;
  }
  if (result.sign_changes == 1) {
    // Towards a rate of -1 the present value takes the sign of the last value.
    result.rate = bisect_root(stream, -1, sign(stream.back()));
    return result;
  }
  std::vector<double> cumulative(stream.size());
  double sum = 0;
  for (size_t t = 0; t < stream.size(); ++t) cumulative[t] = sum += stream[t];
  if (sign_changes(cumulative) != 1) {
    result.reason = "changes sign " + std::to_string(result.sign_changes) + " times";
    return result;
  }
  // The present value at a rate of 0 is the last cumulative sum.
  const int at_zero = sign(sum);
  result.rate = at_zero == 0 ? 0 : bisect_root(stream, 0, at_zero);
  return result;
}

}  // namespace gux
