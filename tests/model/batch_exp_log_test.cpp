// The lane kernels' own e^x and log x, held to libm over their domains: within 2^-49 of it,
// relative (the functions claim 2^-50 of the exact value, libm half an ulp more), and so far
// inside the near-tie guard's bounds; the power exp(y log x) within the guard's bound of pow.
// A wrong coefficient or range reduction shows as a far larger error.
// The vectors are wider than this file's registers; they never cross a call that is not inlined.
#pragma GCC diagnostic ignored "-Wpsabi"

#include "model/batch_exp_log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "model/batch_function_bounds.h"

namespace gux::batch {
namespace {

enum class Function { kExp, kLog, kPower };

template <int N>
[[gnu::always_inline]] inline void lanes_calls(Function f, const double* x, const double* y,
                                               double* out, int count) {
  using V = typename ExpLogLanes<N>::V;
  for (int i = 0; i + N <= count; i += N) {
    V a;
    V b;
    for (int j = 0; j < N; ++j) {
      a[j] = x[i + j];
      b[j] = y[i + j];
    }
    const V r = f == Function::kExp   ? exp_lanes<N>(a)
                : f == Function::kLog ? log_lanes<N>(a)
                                      : exp_lanes<N>(b * log_lanes<N>(a));
    for (int j = 0; j < N; ++j) out[i + j] = r[j];
  }
}

// Built as each kernel is: 8 lanes with AVX-512, 4 with AVX2, both with FMA.
__attribute__((target("avx512f,fma"))) void calls_avx512(Function f, const double* x,
                                                         const double* y, double* out, int count) {
  lanes_calls<8>(f, x, y, out, count);
}
__attribute__((target("avx2,fma"))) void calls_avx2(Function f, const double* x, const double* y,
                                                    double* out, int count) {
  lanes_calls<4>(f, x, y, out, count);
}

struct Case {
  const char* name;
  Function function;
  // x is 10^u for u in [x_low, x_high], or u itself when `linear`, or 1 + u when `near_one`;
  // y is in [y_low, y_high].
  double x_low, x_high;
  enum { kLinear, kDecades, kNearOne } spread;
  double y_low, y_high;
};

const Case kCases[] = {
    {"exp_model", Function::kExp, -60, 60, Case::kLinear, 0, 0},
    {"exp_domain", Function::kExp, -700, 700, Case::kLinear, 0, 0},
    {"exp_near_zero", Function::kExp, -1e-6, 1e-6, Case::kLinear, 0, 0},
    {"log_decades", Function::kLog, -307, 308, Case::kDecades, 0, 0},
    {"log_model", Function::kLog, -8, 36, Case::kDecades, 0, 0},
    {"log_octave", Function::kLog, 0.25, 4, Case::kLinear, 0, 0},
    {"log_near_one", Function::kLog, -1e-3, 1e-3, Case::kNearOne, 0, 0},
    {"power", Function::kPower, -8, 36, Case::kDecades, -12, 12},
};

class BatchExpLog : public ::testing::TestWithParam<Case> {};

TEST_P(BatchExpLog, IsWithinItsBoundOfLibm) {
  const Case& c = GetParam();
  constexpr int kArguments = 1 << 16;
  std::mt19937_64 rng(17);
  std::uniform_real_distribution<double> u(c.x_low, c.x_high);
  std::uniform_real_distribution<double> v(c.y_low, c.y_high);
  std::vector<double> x(kArguments);
  std::vector<double> y(kArguments);
  for (int i = 0; i < kArguments; ++i) {
    const double draw = u(rng);
    x[i] = c.spread == Case::kLinear    ? draw
           : c.spread == Case::kNearOne ? 1 + draw
                                        : std::pow(10.0, draw);
    y[i] = v(rng);
  }
  x[0] = c.function == Function::kExp ? 0.0 : 1.0;  // exactly 1 and 0
  struct Build {
    const char* name;
    bool runs;
    void (*calls)(Function, const double*, const double*, double*, int);
  };
  const bool fma = __builtin_cpu_supports("fma") != 0;
  const Build builds[] = {{"avx512f", fma && __builtin_cpu_supports("avx512f") != 0, calls_avx512},
                          {"avx2", fma && __builtin_cpu_supports("avx2") != 0, calls_avx2}};
  for (const Build& build : builds) {
    if (!build.runs) continue;
    std::vector<double> out(kArguments);
    build.calls(c.function, x.data(), y.data(), out.data(), kArguments);
    double worst = 0;  // error over bound
    for (int i = 0; i < kArguments; ++i) {
      double expected = 0;
      double bound = 0x1p-49;
      if (c.function == Function::kExp) expected = std::exp(x[i]);
      if (c.function == Function::kLog) expected = std::log(x[i]);
      if (c.function == Function::kPower) {
        expected = std::pow(x[i], y[i]);
        // The kernels leave these to the scalar model.
        if (!(expected >= 0x1p-1000 && expected <= 0x1p127)) continue;
        bound = std::fabs(y[i] * std::log(x[i])) * kPowerError + kFunctionError;
      }
      if (expected == 0) {
        EXPECT_EQ(out[i], 0) << build.name << " at " << x[i];
        continue;
      }
      worst = std::max(worst, std::fabs(out[i] - expected) / std::fabs(expected) / bound);
    }
    EXPECT_LT(worst, 1) << build.name;
  }
}

INSTANTIATE_TEST_SUITE_P(Functions, BatchExpLog, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gux::batch
