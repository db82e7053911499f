// The bounds that the batch model's near-tie guard takes for libmvec's functions, held to this
// machine's glibc: on arguments of the ranges the model passes, every vector result lies within
// its bound of the scalar libm's. With less accurate vector functions the guard could store a
// float that the scalar model rounds otherwise.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "model/vector_math.h"

namespace gux::batch {
namespace {

enum class Function { kPower, kExp, kCbrt, kAtan, kCos };

constexpr int kArguments = 1 << 16;

// The function as the lane kernels call it: the power as exp(y log x).
template <Function F>
[[gnu::always_inline]] inline double vector_form(double x, double y) {
  if constexpr (F == Function::kPower) return ::exp(y * ::log(x));
  if constexpr (F == Function::kExp) return ::exp(x);
  if constexpr (F == Function::kCbrt) return ::cbrt(x);
  if constexpr (F == Function::kAtan) return ::atan(x);
  return ::cos(x);
}

template <Function F>
[[gnu::always_inline]] inline void vector_calls(const double* x, const double* y, double* out) {
#pragma omp simd
  for (int i = 0; i < kArguments; ++i) out[i] = vector_form<F>(x[i], y[i]);
}

[[gnu::always_inline]] inline void all_calls(Function f, const double* x, const double* y,
                                             double* out) {
  switch (f) {
    case Function::kPower:
      return vector_calls<Function::kPower>(x, y, out);
    case Function::kExp:
      return vector_calls<Function::kExp>(x, y, out);
    case Function::kCbrt:
      return vector_calls<Function::kCbrt>(x, y, out);
    case Function::kAtan:
      return vector_calls<Function::kAtan>(x, y, out);
    case Function::kCos:
      return vector_calls<Function::kCos>(x, y, out);
  }
}

// The same loops built for each instruction set of the kernels, calling its vector variants.
__attribute__((target("avx512f"))) void calls_avx512(Function f, const double* x, const double* y,
                                                     double* out) {
  all_calls(f, x, y, out);
}
__attribute__((target("avx2"))) void calls_avx2(Function f, const double* x, const double* y,
                                                double* out) {
  all_calls(f, x, y, out);
}

double scalar_form(Function f, double x, double y) {
  switch (f) {
    case Function::kPower:
      return std::pow(x, y);
    case Function::kExp:
      return std::exp(x);
    case Function::kCbrt:
      return std::cbrt(x);
    case Function::kAtan:
      return std::atan(x);
    case Function::kCos:
      return std::cos(x);
  }
  return 0;
}

struct BoundCase {
  const char* name;
  Function function;
  // x is 10^u for u in [x_low, x_high], or u itself when `linear`; y is in [y_low, y_high].
  double x_low, x_high;
  bool linear;
  double y_low, y_high;
};

// The ranges of the model's arguments, and wider.
const BoundCase kBoundCases[] = {
    {"power", Function::kPower, -8, 36, false, -12, 12},
    {"exp", Function::kExp, -60, 60, true, 0, 0},
    {"cbrt", Function::kCbrt, -6, 40, false, 0, 0},
    {"atan", Function::kAtan, -8, 8, false, 0, 0},
    {"cos", Function::kCos, 0, 8, true, 0, 0},
};

class VectorFunctionBounds : public ::testing::TestWithParam<BoundCase> {};

TEST_P(VectorFunctionBounds, EveryResultIsWithinTheGuardsBoundOfLibm) {
  const BoundCase& c = GetParam();
  std::mt19937_64 rng(11);
  std::uniform_real_distribution<double> u(c.x_low, c.x_high);
  std::uniform_real_distribution<double> v(c.y_low, c.y_high);
  std::vector<double> x(kArguments);
  std::vector<double> y(kArguments);
  for (int i = 0; i < kArguments; ++i) {
    x[i] = c.linear ? u(rng) : std::pow(10.0, u(rng));
    y[i] = v(rng);
  }
  std::vector<double> out(kArguments);
  struct Build {
    const char* name;
    bool runs;
    void (*calls)(Function, const double*, const double*, double*);
  };
  const Build builds[] = {{"avx512f", __builtin_cpu_supports("avx512f") != 0, calls_avx512},
                          {"avx2", __builtin_cpu_supports("avx2") != 0, calls_avx2}};
  for (const Build& build : builds) {
    if (!build.runs) continue;
    build.calls(c.function, x.data(), y.data(), out.data());
    double worst = 0;  // error over bound
    for (int i = 0; i < kArguments; ++i) {
      const double expected = scalar_form(c.function, x[i], y[i]);
      // The kernels leave these results to the scalar model.
      if (!(std::fabs(expected) >= 0x1p-1000 && std::fabs(expected) <= 0x1p127)) continue;
      if (c.function == Function::kCos && std::fabs(expected) < 0x1p-20) continue;
      const double bound = c.function == Function::kPower
                               ? std::fabs(y[i] * std::log(x[i])) * kPowerError + kFunctionError
                               : kFunctionError;
      worst = std::max(worst, std::fabs(out[i] - expected) / std::fabs(expected) / bound);
    }
    EXPECT_LT(worst, 1) << build.name;
  }
}

INSTANTIATE_TEST_SUITE_P(Functions, VectorFunctionBounds, ::testing::ValuesIn(kBoundCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gux::batch
