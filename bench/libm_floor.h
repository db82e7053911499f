// The floor under the batch model's time: a run's own libm calls (11 pow, 4 cbrt, 3 exp)
// through libmvec's vector functions, independent of one another.
#pragma once

#include <cstddef>
#include <vector>

namespace gux::bench {

struct LibmCalls {
  static constexpr int kPow = 11;
  static constexpr int kCbrt = 4;
  static constexpr int kExp = 3;

  // Arguments of the sort the model passes, for `runs` runs.
  explicit LibmCalls(std::size_t runs);

  std::size_t runs;
  std::vector<double> base, exponent, cube, power;
  std::vector<double> out;
};

// Makes every call once, with the widest vector functions this processor has; returns false
// where it has no AVX2.
bool call_vector_functions(LibmCalls& calls);

}  // namespace gux::bench
