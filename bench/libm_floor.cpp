/*
 * Runs pow, cbrt and exp over arrays of prepared arguments, in loops marked for vectorising. The
 * constructor sizes and fills the arrays; call_vector_functions then picks the loops' instruction
 * set from the processor's features. No call takes another's result.
 */
#include "libm_floor.h"

#include <cmath>

extern "C" {
#pragma omp declare simd notinbranch
// notinbranch promises that no call sits under a condition, so unmasked vector variants suffice.
double pow(double base, double exponent) noexcept;
#pragma omp declare simd notinbranch
double exp(double x) noexcept;
#pragma omp declare simd notinbranch
double cbrt(double x) noexcept;
}

namespace gux::bench {

LibmCalls::LibmCalls(std::size_t count)
    : runs(count),
      base(count * kPow),
      exponent(count * kPow),
      cube(count * kCbrt),
      power(count * kExp),
      out(count * (kPow + kCbrt + kExp)) {
  for (std::size_t i = 0; i < base.size(); ++i) {
    // The remainder keeps bases within 5 to 40.52, however many runs there are.
    base[i] = 5 + double(i % 97) * 0.37;  // speeds in m/s
    exponent[i] = -3.65 + double(i % 13) * 0.01;
  }
  for (std::size_t i = 0; i < cube.size(); ++i) cube[i] = 1e4 + double(i % 101) * 371;
  for (std::size_t i = 0; i < power.size(); ++i) power[i] = -0.9 + double(i % 89) * 0.013;
}

namespace {

// Must be inlined: the loops take the instruction set of the calling function's target attribute.
template <typename Calls>
[[gnu::always_inline]] inline void all_calls(Calls& c) {
  const std::size_t pows = c.base.size();
  const std::size_t cubes = c.cube.size();
  const std::size_t exps = c.power.size();
  const double* base = c.base.data();
  const double* exponent = c.exponent.data();
  const double* cube = c.cube.data();
  const double* power = c.power.data();
  double* out = c.out.data();
#pragma omp simd
  for (std::size_t i = 0; i < pows; ++i) out[i] = ::pow(base[i], exponent[i]);
  // Results lie end to end: for 2 runs, pow fills 0 to 21, cbrt 22 to 29, exp 30 to 35.
  out += pows;
#pragma omp simd
  for (std::size_t i = 0; i < cubes; ++i) out[i] = ::cbrt(cube[i]);
  out += cubes;
#pragma omp simd
  for (std::size_t i = 0; i < exps; ++i) out[i] = ::exp(power[i]);
}

__attribute__((target("avx512f"))) void calls_avx512(LibmCalls& c) {
  all_calls(c);
}
__attribute__((target("avx2"))) void calls_avx2(LibmCalls& c) {
  all_calls(c);
}

}  // namespace

bool call_vector_functions(LibmCalls& calls) {
  if (__builtin_cpu_supports("avx512f")) {
    calls_avx512(calls);
  } else if (__builtin_cpu_supports("avx2")) {
    calls_avx2(calls);
  } else {
    return false;
  }
  return true;
}

}  // namespace gux::bench
