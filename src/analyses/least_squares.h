// The ordinary least-squares fit of the cost coefficients: normal equations summed and
// solved by Gauss-Jordan elimination in single precision, without row interchanges.
#pragma once

#include <array>
#include <span>
#include <vector>

namespace gux {

inline constexpr int kMaxRegressors = 7;

struct Observation {
  float y = 0;                            // the dependent value
  std::array<float, kMaxRegressors> x{};  // the regressors; the first k are used
};

struct Fit {
  float r_squared = 0;
  std::vector<float> coefficients;  // the constant a, then one per regressor
  float standard_error = 0;         // of the estimate
};

// Fits y = a + b1 x1 + ... + bk xk. A zero pivot ends the fit with every result 0. When
// the dependent values have no spread (all equal, or a total sum of squares of 0 at
// single precision) there is nothing left to explain: R squared is 1 and the standard
// error 0, instead of a division by zero.
Fit least_squares_fit(std::span<const Observation> data, int k);

}  // namespace gux
