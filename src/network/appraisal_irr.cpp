#include "network/appraisal_irr.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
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

// Bisects [low, high] to adjacent doubles, `low_sign` being the sign at low and not at
// high. Each round evaluates the next four levels of midpoints at once (the middle, the
// middles of both halves, of the four quarters, of the eight eighths) and walks down them
// as one bisection step after another would, so the root is the plain bisection's, found
// in a quarter of the rounds.
double bisect_between(std::span<const double> stream, double low, double high, int low_sign) {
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

// The upper end of the search: doubled from 1 until the sign there is not `low_sign`.
// Returns the lower end, raised to the last upper end whose sign was still low_sign, and
// sets high and the sign there. The first fifteen ends are evaluated at once.
double bracket_root(std::span<const double> stream, double low, int low_sign, double& high,
                    int& high_sign) {
  constexpr size_t kEnds = 15;
  std::array<double, kEnds> ends, values;
  for (size_t k = 0; k < kEnds; ++k) ends[k] = double(uint64_t(1) << k);
  scaled_present_values(stream, ends, values);
  size_t k = 0;
  while (k < kEnds && sign(values[k]) == low_sign) ++k;
  if (k < kEnds) {
    high = ends[k];
    high_sign = sign(values[k]);
  } else {
    high = 2 * ends[kEnds - 1];
    while ((high_sign = present_value_sign(stream, high)) == low_sign) high *= 2;
  }
  return high > 1 ? std::max(low, high / 2) : low;
}

// The root of the stream's present value between `low` (whose sign is `low_sign`) and
// an upper end doubled from 1 until the sign there differs, bisected to adjacent doubles.
double bisect_root(std::span<const double> stream, double low, int low_sign) {
  double high = 0;
  int high_sign = 0;
  low = bracket_root(stream, low, low_sign, high, high_sign);
  if (high_sign == 0) return high;
  return bisect_between(stream, low, high, low_sign);
}

// A rate near the root in [low, high] by Newton's method on the present value as a
// polynomial sum a_t x^t in x = 1 / (1 + rate), which converges in a few steps from a
// rate of 0 or from low, and halves the step where it would leave the interval. Only a
// guess: nothing rests on its accuracy.
double newton_guess(std::span<const double> stream, double low, double high) {
  double x = low > 0 ? 1 / (1 + low) : 1;
  const double x_of_high = 1 / (1 + high);
  for (int round = 0; round < 12; ++round) {
    // The even and the odd years apart, by Horner's rule in x^2: four chains that do not
    // wait on one another.
    const double x2 = x * x;
    double even = 0;
    double odd = 0;
    double even_slope = 0;  // of the even and odd sums, in x^2
    double odd_slope = 0;
    size_t t = stream.size();
    if (t % 2 == 1) even = stream[--t];
    while (t > 0) {
      odd_slope = odd_slope * x2 + odd;
      even_slope = even_slope * x2 + even;
      odd = odd * x2 + stream[--t];
      even = even * x2 + stream[--t];
    }
    // sum a_t x^t = even(x^2) + x odd(x^2), where odd holds a_1, a_3, ... from x^0.
    const double value = even + x * odd;
    const double slope = 2 * x * even_slope + odd + 2 * x2 * odd_slope;
    double next = x - value / slope;
    if (!(next > x_of_high) || !std::isfinite(next)) next = (x + x_of_high) / 2;
    const bool close = std::abs(next - x) <= 0x1p-20 * x;  // the next step's error squared
    x = next;
    if (close) break;
  }
  return 1 / x - 1;
}

// The same root as bisect_root, bit for bit, for a stream that changes sign once. Then the
// computed sign of the scaled present value is monotone in the rate (low_sign, then 0,
// then the other sign): Horner's rule on coefficients of one sign and then the other,
// each step a rounded product and sum, keeps the partial value of the first sign moving
// one way as y grows, and once it takes the second sign it keeps it. So a sign found at
// one rate holds at every rate beyond it on its side, and the bisection's steps far from
// the root need no evaluation: a guess by Newton's method, fifteen rates around it
// evaluated at once, then the bisection replayed from its start, evaluating only where
// those rates do not decide a step.
double bisect_monotone_root(std::span<const double> stream, int low_sign) {
  double high = 0;
  int high_sign = 0;
  double low = bracket_root(stream, -1, low_sign, high, high_sign);
  if (high_sign == 0) return high;

  const double guess = newton_guess(stream, low, high);
  constexpr size_t kRates = 15;
  std::array<double, kRates> rates, values;
  const double step = std::max(std::abs(guess), std::abs(1 + guess)) * 0x1p-52;  // y's
  rates[0] = guess;
  for (size_t k = 0; k < kRates / 2; ++k) {
    const double offset = step * double(uint64_t(1) << (3 * k));
    rates[2 * k + 1] = guess - offset;
    rates[2 * k + 2] = guess + offset;
  }
  scaled_present_values(stream, rates, values);
  // Below `known_low` the sign is low_sign; from `known_high` up it is the other. Only
  // rates inside the interval count: below a rate of -1 the sign says nothing.
  double known_low = low;
  double known_high = high;
  for (size_t k = 0; k < kRates; ++k) {
    const int s = sign(values[k]);
    if (!(rates[k] > low && rates[k] < high)) continue;
    if (s == low_sign) {
      known_low = std::max(known_low, rates[k]);
    } else if (s == -low_sign) {
      known_high = std::min(known_high, rates[k]);
    }
  }
  for (;;) {
    const double middle = low + (high - low) / 2;
    // Without a branch on the side, a coin toss: `&` and `|` rather than `&&` and `||`.
    const bool below = middle <= known_low;
    const bool decided = below | (middle >= known_high);
    const bool between = (middle > low) & (middle < high);
    // Undecided, or adjacent doubles (as bisect_between ends): bisect_between goes on.
    if (!(decided & between)) break;
    low = below ? middle : low;
    high = below ? high : middle;
  }
  return bisect_between(stream, low, high, low_sign);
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
    result.rate = bisect_monotone_root(stream, sign(stream.back()));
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
