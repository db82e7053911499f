// exp, log, cbrt, atan and cos with their vector variants from glibc's libmvec. glibc declares the
// variants only under fast-math, which would change the model's arithmetic; declared here,
// a loop under `#pragma omp simd` (built with -fopenmp-simd) calls them on whole vectors.
// Include only in the lane kernels, after <cmath>. The kernels call cbrt, atan and cos so;
// their exp and log are their own (batch_exp_log.h), held within the same bounds.
#pragma once

#include <cmath>

#include "model/batch_function_bounds.h"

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
