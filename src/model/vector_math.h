// pow, exp and cbrt with their vector variants from glibc's libmvec. glibc declares the
// variants only under fast-math, which would change the model's arithmetic; declared here,
// a loop under `#pragma omp simd` (built with -fopenmp-simd) calls them on whole vectors.
// Include only in the lane kernels, after <cmath>.
#pragma once

#include <cmath>

extern "C" {
#pragma omp declare simd notinbranch
double pow(double base, double exponent) noexcept;
#pragma omp declare simd notinbranch
double exp(double x) noexcept;
#pragma omp declare simd notinbranch
double cbrt(double x) noexcept;
}

namespace gux::batch {

// How far a result of these functions may lie from the scalar libm's, relative to it:
// libmvec is within 4 ulp of the exact value and libm within 1, and the bound allows far
// more, 2^-44 (about 256 ulp). A stored value this close to a float rounding boundary is
// left to the scalar model.
inline constexpr double kFunctionError = 0x1p-44;

}  // namespace gux::batch
