// exp, log, cbrt, atan and cos with their vector variants from glibc's libmvec. glibc declares the
// variants only under fast-math, which would change the model's arithmetic; declared here,
// a loop under `#pragma omp simd` (built with -fopenmp-simd) calls them on whole vectors.
// Include only in the lane kernels, after <cmath>. The kernels call cbrt, atan and cos so;
// their exp and log are their own (batch_exp_log.h), held within the same bounds.
#pragma once

#include <cmath>

extern "C" {
#pragma omp declare simd notinbranch
double exp(double x) noexcept;
#pragma omp declare simd notinbranch
double log(double x) noexcept;
#pragma omp declare simd notinbranch
double cbrt(double x) noexcept;
#pragma omp declare simd notinbranch
double atan(double x) noexcept;
#pragma omp declare simd notinbranch
double cos(double x) noexcept;
}

namespace gux::batch {

// How far a result of these functions may lie from the scalar libm's, relative to it:
// libmvec is within 4 ulp of the exact value (the kernels' exp and log 2^-50) and libm within
// 1, and the bound allows far more, 2^-44 (about 256 ulp). A stored value this close to a float
// rounding boundary is left to the scalar model.
inline constexpr double kFunctionError = 0x1p-44;

// x^y taken as exp(y log x), faster than libmvec's pow here: the error of log x (4 ulp) and of
// the product (half an ulp), relative, grow by |y log x| through exp; the bound allows 2^-48
// (32 ulp) for them. With exp's own error and libm pow's, within
// |y log x| kPowerError + kFunctionError of libm's pow.
inline constexpr double kPowerError = 0x1p-48;

}  // namespace gux::batch
