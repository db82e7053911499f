// The internal rate of return of a net benefit stream NB(0..N): the rate r above -1 at
// which the stream's present value sum NB(t) / (1 + r)^t is 0, where that rate is unique.
#pragma once

#include <cmath>
#include <span>
#include <string>

namespace gux {

struct RateOfReturn {
  double rate = NAN;     // NaN when the stream has no unique rate
  int sign_changes = 0;  // of the stream, zeros skipped
  std::string reason;    // why there is no rate: "no sign change", "changes sign 3 times"
};

// With one sign change the stream has exactly one rate above -1. With more, it may have
// several; the rate is given only where the cumulative sums of the stream change sign
// once, which makes the rate above 0 unique, and that rate is given. The root is
// bracketed by doubling the upper end from 1, without a cap (cheap works earn rates far
// above 100 %), and bisected until its ends are adjacent doubles.
RateOfReturn internal_rate_of_return(std::span<const double> net_benefits);

}  // namespace gux
