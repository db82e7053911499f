// The ordinary least-squares fit of the cost coefficients: normal equations summed and
// solved by Gauss-Jordan elimination, without row interchanges, in double precision; the
// coefficients, R squared and the standard error are kept in single precision.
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

// Fits y = a + b1 x1 + ... + bk xk. A zero pivot ends the fit with every result 0. R
// squared is 1 - SSE / SST, with the residual sum of squares SSE taken from the fitted
// values and the total sum of squares SST about the mean, so it lies from 0 to 1; the
// standard error is sqrt(SSE / (N - K - 1)). When the dependent values are all equal
// there is nothing left to explain: R squared is 1 and the standard error 0. A result
// beyond single precision is Failure 6.
Fit least_squares_fit(std::span<const Observation> data, int k);

}  // namespace gux
