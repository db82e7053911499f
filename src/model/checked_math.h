// Arithmetic that fails with a failure code instead of producing NaN or infinity:
// formulas are evaluated in double and every named quantity is stored as a float. A faster
// form of a formula is taken only when it gives every result of tests/model/result_grid.h
// bit for bit.
#pragma once

#include <cfloat>
#include <cmath>

#include "platform/failure.h"

namespace gux::checked {

[[noreturn]] inline void fail(int code) {
  throw Failure(code);
}

// Rounds a computed value to single precision; beyond the float range is an overflow.
inline float store(double x) {
  if (!(std::fabs(x) <= FLT_MAX))
    fail(std::isnan(x) ? failure_code::kValueOutOfRange : failure_code::kOverflow);
  return static_cast<float>(x);
}

inline double div(double numerator, double denominator) {
  if (denominator == 0) fail(failure_code::kDivisionByZero);
  return numerator / denominator;
}

inline double sqrt(double x) {
  if (x < 0) fail(failure_code::kValueOutOfRange);
  return std::sqrt(x);
}

// Real power: a negative base takes only a whole exponent, zero no negative one, and a
// result beyond the float range is an overflow.
inline double pow(double base, double exponent) {
  if (base == 0 && exponent < 0) fail(failure_code::kDivisionByZero);
  if (base < 0 && exponent != std::trunc(exponent)) fail(failure_code::kValueOutOfRange);
  const double result = std::pow(base, exponent);
  if (!(std::fabs(result) <= FLT_MAX)) fail(failure_code::kOverflow);
  return result;
}

// The power (1/x)^y, taken as x^-y: a zero x is a division by zero, as 1/x would be.
inline double reciprocal_pow(double x, double y) {
  if (x == 0) fail(failure_code::kDivisionByZero);
  return pow(x, -y);
}

// The cube root, failing as the real power 1/3 does: a negative argument is out of range, a
// root beyond the float range (or of NaN) is an overflow, and -0 gives +0.
inline double cube_root(double x) {
  if (x < 0) fail(failure_code::kValueOutOfRange);
  if (x == 0) return 0;
  const double result = std::cbrt(x);
  if (!(result <= FLT_MAX)) fail(failure_code::kOverflow);
  return result;
}

inline double exp(double x) {
  const double result = std::exp(x);
  if (!(result <= FLT_MAX)) fail(failure_code::kOverflow);
  return result;
}

inline double log(double x) {
  if (!(x > 0)) fail(failure_code::kValueOutOfRange);
  return std::log(x);
}

}  // namespace gux::checked
