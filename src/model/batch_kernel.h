// The cost model on a block of lanes, the kernel of the batch model. Each instruction-set
// build (batch_lanes_*.cpp) includes it once and gets its own copy, compiled for its
// vectors. The formulas are the scalar stages' in the same order and precision, so that every
// value that needs no vector function has the scalar model's bits; a branch becomes a select
// and a check that would throw marks the lane for the scalar model instead.
#pragma once

#include <array>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "model/batch_exp_log.h"
#include "model/batch_lanes.h"
#include "model/batch_transpose.h"
#include "model/stages.h"
#include "model/vector_math.h"

namespace gux::batch {
namespace {

// The lanes of a block as the compiler's vector types: every value is a double (a stored
// float is held as the double of its value), a condition a mask of all ones or all zeros.
template <int N>
struct Lanes {
  typedef double V __attribute__((vector_size(8 * N)));
  typedef std::int64_t M __attribute__((vector_size(8 * N)));
  typedef float F __attribute__((vector_size(4 * N)));
};

// The results the kernel writes, R(2)..R(70).
constexpr int kFirstResult = 2;
constexpr int kLastResult = 70;

// Float constants of the stages, as doubles.
constexpr double kNoLimit = 1E+35f;
constexpr double kRadiusPerCurvature = 57324.8388;
constexpr double kLightTireRateCap = 0.0388f;
constexpr double kRetreadCurvatureCap = 300;
// Results of the vector functions outside these bounds go to the scalar model: there the
// two libraries' subnormals and overflows may part.
constexpr double kSmallest = 0x1p-1000;
constexpr double kLargest = 0x1p127;

template <class V>
[[gnu::always_inline]] inline V splat(double x) {
  return x - V{};  // exact, -0 included
}

template <class V, class M>
[[gnu::always_inline]] inline V pick(M m, V a, V b) {
  return reinterpret_cast<V>((reinterpret_cast<M>(a) & m) | (reinterpret_cast<M>(b) & ~m));
}

// Whether any lane is set: a branch that no lane of the block takes is skipped.
template <class M>
[[gnu::always_inline]] inline bool any(M m) {
  std::int64_t set = 0;
  for (int j = 0; j < static_cast<int>(sizeof(M) / sizeof(set)); ++j) set |= m[j];
  return set != 0;
}

template <class V, class M>
[[gnu::always_inline]] inline V magnitude(V x) {
  return reinterpret_cast<V>(reinterpret_cast<M>(x) & INT64_MAX);
}

#if defined(__AVX512F__)
// The masked forms: GCC 12 warns of the plain ones' undefined source operand.
[[gnu::always_inline]] inline __m512d round_register(__m512d x) {
  const __m256 rounded = _mm512_mask_cvtpd_ps(_mm256_setzero_ps(), 0xff, x);
  return _mm512_mask_cvtps_pd(_mm512_setzero_pd(), 0xff, rounded);
}
#endif
#if defined(__AVX__)
[[gnu::always_inline]] inline __m256d round_register(__m256d x) {
  return _mm256_cvtps_pd(_mm256_cvtpd_ps(x));
}
#endif

#if defined(__AVX__)
// Eight floats of the runs to a lane's doubles, and back (exactly: the doubles hold floats).
template <class V>
[[gnu::always_inline]] inline V widen(__m256 x) {
  static_assert(sizeof(V) == 8 * sizeof(double));
  V lane;
#if defined(__AVX512F__)
  const __m512d wide = _mm512_mask_cvtps_pd(_mm512_setzero_pd(), 0xff, x);
  std::memcpy(&lane, &wide, sizeof lane);
#else
  const __m256d low = _mm256_cvtps_pd(_mm256_castps256_ps128(x));
  const __m256d high = _mm256_cvtps_pd(_mm256_extractf128_ps(x, 1));
  std::memcpy(&lane, &low, sizeof low);
  std::memcpy(reinterpret_cast<char*>(&lane) + sizeof low, &high, sizeof high);
#endif
  return lane;
}

template <class V>
[[gnu::always_inline]] inline __m256 narrow(V lane) {
  static_assert(sizeof(V) == 8 * sizeof(double));
#if defined(__AVX512F__)
  __m512d wide;
  std::memcpy(&wide, &lane, sizeof wide);
  return _mm512_mask_cvtpd_ps(_mm256_setzero_ps(), 0xff, wide);
#else
  __m256d low;
  __m256d high;
  std::memcpy(&low, &lane, sizeof low);
  std::memcpy(&high, reinterpret_cast<const char*>(&lane) + sizeof low, sizeof high);
  return _mm256_set_m128(_mm256_cvtpd_ps(high), _mm256_cvtpd_ps(low));
#endif
}
#endif

// The checks of checked_math.h on every lane at once. Every branch is computed on every
// lane; a check that fails where the lane takes the branch (`taken`) marks the lane for the
// scalar model, which then fails as it should or, for a vector function's value near a
// rounding boundary, decides the bits.
template <int N>
struct Checks {
  using V = typename Lanes<N>::V;
  using M = typename Lanes<N>::M;
  using F = typename Lanes<N>::F;
  static constexpr M kAll = ~M{};

  M scalar{};
  // The largest |x| stored on the branches taken, as bits (which order as the magnitudes do,
  // NaN above infinity): one beyond FLT_MAX's is an overflow. Cheaper than a test a store.
  M largest{};

  // The lanes for the scalar model.
  M failed() const {
    constexpr std::int64_t kFloatMaxBits = std::bit_cast<std::int64_t>(double{FLT_MAX});
    return scalar | (largest > kFloatMaxBits);
  }

  static V abs(V x) { return magnitude<V, M>(x); }

  // Rounded to float, as the scalar model stores it.
  // The compiler converts a whole register of doubles in halves; one instruction each way
  // does it where the block is one or two registers.
  static V round(V x) {
#if defined(__AVX512F__)
    if constexpr (N == 8) return reinterpret_cast<V>(round_register(reinterpret_cast<__m512d>(x)));
#endif
#if defined(__AVX__)
    if constexpr (N == 4) return reinterpret_cast<V>(round_register(reinterpret_cast<__m256d>(x)));
#endif
    return __builtin_convertvector(__builtin_convertvector(x, F), V);
  }

  V store(V x, M taken = kAll) {
    const M magnitude = reinterpret_cast<M>(abs(x)) & taken;
#if defined(__AVX512F__)
    if constexpr (N == 8) {
      // The masked form: GCC 12 warns of the plain one's undefined source operand.
      const auto wide = reinterpret_cast<__m512i>(largest);
      largest = reinterpret_cast<M>(
          _mm512_mask_max_epi64(wide, 0xff, wide, reinterpret_cast<__m512i>(magnitude)));
      return round(x);
    }
#endif
    const M greater = magnitude > largest;
    largest = (magnitude & greater) | (largest & ~greater);
    return round(x);
  }
  V div(V numerator, V denominator, M taken = kAll) {
    scalar |= taken & (denominator == 0.0);
    return numerator / denominator;
  }
  V sqrt(V x, M taken = kAll) {
    scalar |= taken & (x < 0.0);
    V result;
#pragma omp simd
    for (int j = 0; j < N; ++j) result[j] = std::sqrt(x[j]);
    return result;
  }

  // A value made from vector functions' results, within `error` of the scalar model's value:
  // stored when every value within the error, all of one sign, rounds to the same float. The
  // extra 2^-50 of |x| covers the rounding of x +- error.
  V store_near(V x, V error, M taken = kAll) {
    const V e = error + abs(x) * 0x1p-50;
    const V low = round(x - e);
    const V high = round(x + e);
    scalar |= taken & ~((abs(x) > e) & (abs(x) + e <= FLT_MAX) & (low == high));
    return round(x);
  }

  // The vector functions, on the arguments where they are within their bounds of libm; any
  // other argument (a negative base, a zero) is left to the scalar model. A lane that does not
  // take the branch, or goes to the scalar model, gets an argument that keeps the functions
  // off their slow paths (a NaN costs libmvec a scalar call a lane). Each takes K vectors at
  // once: exp and log inlined (batch_exp_log.h), the others from libmvec in one loop of calls,
  // since a call clobbers every vector register and each call site spills all that is live
  // around it.
  enum class Function { kCbrt, kAtan, kCos };
  template <Function F>
  [[gnu::always_inline]] static double call(double x) {
    if constexpr (F == Function::kCbrt) return ::cbrt(x);
    if constexpr (F == Function::kAtan) return ::atan(x);
    return ::cos(x);
  }
  template <Function F, std::size_t K>
  [[gnu::always_inline]] static std::array<V, K> calls(const std::array<V, K>& arguments) {
    double lanes[K * N];
    std::memcpy(lanes, arguments.data(), sizeof lanes);
#pragma omp simd
    for (std::size_t j = 0; j < K * N; ++j) lanes[j] = call<F>(lanes[j]);
    std::array<V, K> results;
    std::memcpy(results.data(), lanes, sizeof lanes);
    return results;
  }

  // log_lanes takes normal doubles above 0, exp_lanes |x| up to 700 (beyond, its results would
  // be outside kSmallest..kLargest).
  template <std::size_t K>
  [[gnu::always_inline]] std::array<V, K> logs(const std::array<V, K>& x,
                                               const std::array<M, K>& taken) {
    std::array<V, K> arguments;
    for (std::size_t k = 0; k < K; ++k) {
      const M held = taken[k] & (x[k] >= DBL_MIN) & (x[k] <= DBL_MAX);
      scalar |= taken[k] & ~held;
      arguments[k] = pick(held, x[k], splat<V>(1));
    }
    std::array<V, K> results;
    for (std::size_t k = 0; k < K; ++k) results[k] = log_lanes<N>(arguments[k]);
    return results;
  }
  template <std::size_t K>
  [[gnu::always_inline]] std::array<V, K> exps(const std::array<V, K>& x,
                                               const std::array<M, K>& taken) {
    std::array<V, K> arguments;
    std::array<M, K> held;
    for (std::size_t k = 0; k < K; ++k) {
      held[k] = taken[k] & (abs(x[k]) <= 700.0);
      arguments[k] = pick(held[k], x[k], V{});
    }
    std::array<V, K> results;
    for (std::size_t k = 0; k < K; ++k) results[k] = exp_lanes<N>(arguments[k]);
    for (std::size_t k = 0; k < K; ++k) {
      scalar |= taken[k] & ~(held[k] & (results[k] >= kSmallest) & (results[k] <= kLargest));
    }
    return results;
  }

  struct Power {
    V value;
    V error;  // relative, to libm's pow
  };
  // x^y within its error, from the logarithm log_x and the exponential of its product.
  static Power power(V product, V value) {
    return {value, abs(product) * kPowerError + kFunctionError};
  }
  // The powers of K bases, each to its exponent.
  template <std::size_t K>
  [[gnu::always_inline]] std::array<Power, K> powers(const std::array<V, K>& bases,
                                                     const std::array<V, K>& exponents,
                                                     const std::array<M, K>& taken) {
    const std::array<V, K> logarithms = logs(bases, taken);
    std::array<V, K> products;
    for (std::size_t k = 0; k < K; ++k) products[k] = exponents[k] * logarithms[k];
    const std::array<V, K> values = exps(products, taken);
    std::array<Power, K> out;
    for (std::size_t k = 0; k < K; ++k) out[k] = power(products[k], values[k]);
    return out;
  }
  [[gnu::always_inline]] Power pow(V base, V exponent, M taken = kAll) {
    return powers(std::array{base}, std::array{exponent}, std::array{taken})[0];
  }
  V atan(V x, M taken) {
    const M held = taken & (abs(x) <= kLargest);
    scalar |= taken & ~held;
    return calls<Function::kAtan>(std::array{pick(held, x, V{})})[0];
  }
  // Near a zero of the cosine its error is left to the scalar model.
  template <std::size_t K>
  [[gnu::always_inline]] std::array<V, K> cosines(const std::array<V, K>& x, M taken) {
    std::array<V, K> arguments;
    for (std::size_t k = 0; k < K; ++k) arguments[k] = pick(taken & (abs(x[k]) <= 8.0), x[k], V{});
    const std::array<V, K> results = calls<Function::kCos>(arguments);
    for (std::size_t k = 0; k < K; ++k) {
      scalar |= taken & ~((abs(x[k]) <= 8.0) & (abs(results[k]) >= 0x1p-20));
    }
    return results;
  }
  // checked::cube_root: 0 for a zero of either sign.
  template <std::size_t K>
  [[gnu::always_inline]] std::array<V, K> cube_roots(const std::array<V, K>& x,
                                                     const std::array<M, K>& taken) {
    std::array<V, K> arguments;
    for (std::size_t k = 0; k < K; ++k) {
      const M held = (x[k] >= kSmallest) & (x[k] <= kLargest);
      scalar |= taken[k] & ~((x[k] == 0.0) | held);
      arguments[k] = pick(taken[k] & held, x[k], splat<V>(1));
    }
    std::array<V, K> results = calls<Function::kCbrt>(arguments);
    for (std::size_t k = 0; k < K; ++k) results[k] = pick(x[k] == 0.0, V{}, results[k]);
    return results;
  }
};

// The inputs of the lanes, the results, and what one step over the lanes hands the next.
template <int N>
struct Block {
  using V = typename Lanes<N>::V;
  using M = typename Lanes<N>::M;

  V v[kInputCount + 1];   // V(index); only the rows of kModelInputs are filled
  V r[kResultCount + 1];  // R(2)..R(70); the others 0
  M scalar;

  // The speed stage's quantities that the rest of the model reads.
  V roughness_count;
  V uphill_grade;
  V downhill_grade;
  V uphill_share;
  V rolling_coefficient;
  V air_density;
  V gross_mass;
  V drag_factor;
  V drive_limit_up;
  V drive_limit_down;
};

// drive_limit_downhill's trigonometric solution where the cubic has three real roots: the
// largest of them.
template <int N>
[[gnu::always_inline]] inline typename Lanes<N>::V largest_root(Checks<N>& c,
                                                                typename Lanes<N>::V b,
                                                                typename Lanes<N>::V cd,
                                                                typename Lanes<N>::M taken) {
  using V = typename Lanes<N>::V;
  const V r = c.store(2 * c.sqrt(-cd, taken), taken);
  const V x = c.store(c.div(splat<V>(-2), cd * r, taken) * b, taken);
  const V angle = c.atan(c.div(x, c.sqrt(1 - x * x, taken), taken), taken);
  // The difference moves by the arc tangent's error, not more.
  const V t = c.store_near((1.570796 - angle) / 3, Checks<N>::abs(angle) * kFunctionError, taken);
  auto root = [&](V cosine) {
    return c.store_near(r * cosine, Checks<N>::abs(r * cosine) * kFunctionError, taken);
  };
  const auto [cos1, cos2, cos3] = c.cosines(std::array{t, t + 2.094, t + 4.189}, taken);
  const V y1 = root(cos1);
  const V y2 = root(cos2);
  const V y3 = root(cos3);
  V largest = y1;
  largest = pick((y2 > y1) & (y2 > y3), y2, largest);
  largest = pick((y3 > y2) & (y3 > y1), y3, largest);
  return largest;
}

// The speed stage from the inputs to the drive-limited speeds.
template <int N>
[[gnu::always_inline]] inline void drive_limits(Block<N>& k) {
  using V = typename Lanes<N>::V;
  using M = typename Lanes<N>::M;
  Checks<N> c;
  const V roughness = k.v[4];
  const V uphill_gradient = k.v[5];
  const V downhill_gradient = k.v[6];
  const V uphill_percent = k.v[7];
  const V altitude = k.v[10];
  const V empty_mass = k.v[27];
  const V load = k.v[28];
  const V driving_power = k.v[29];
  const V drag_coefficient = k.v[32];
  const V frontal_area = k.v[33];
  const V rolling_constant = k.v[99];
  const V rolling_roughness = k.v[100];

  k.roughness_count = c.store(13 * roughness);
  k.uphill_grade = c.store(uphill_gradient / 100.0);
  k.downhill_grade = c.store(downhill_gradient / 100.0);
  k.uphill_share = c.store(uphill_percent / 100.0);
  const V f = c.store(rolling_constant / 100.0 + rolling_roughness * roughness / 10000);
  k.rolling_coefficient = f;
  const V pressure_ratio = 1 - 2.26 * altitude / 100000;
  const M sea_level = pressure_ratio == 1.0;
  V density = splat<V>(1.225);
  V density_error{};
  if (any(~sea_level)) {
    const auto density_power = c.pow(pressure_ratio, splat<V>(4.255), ~sea_level);
    density = 1.225 * pick(sea_level, splat<V>(1), density_power.value);
    density_error = pick(sea_level, V{}, density * density_power.error);
  }
  const V air_density = c.store_near(density, density_error);
  k.air_density = air_density;
  const V mass = c.store(empty_mass + load);
  k.gross_mass = mass;
  const V drag = c.store(air_density * 0.5 * drag_coefficient * frontal_area);
  k.drag_factor = drag;

  const V b = c.store(c.div(driving_power, 2.0 * drag) * kWattsPerHp);
  const V cu = c.store(c.div(mass * (f + k.uphill_grade), 3.0 * drag) * kGravity);
  const V du = c.store(c.sqrt(b * b + cu * cu * cu));
  const V cd = c.store(c.div(mass * (f - k.downhill_grade), 3.0 * drag) * kGravity);
  // drive_limit_downhill: cube roots where the cubic has one real root.
  const V discriminant = c.store(b * b + cd * cd * cd);
  const M one_root = discriminant > 0.0;
  const V s = c.store(c.sqrt(discriminant, one_root), one_root);
  const M difference = s - b >= 0.0;
  constexpr M kAll = Checks<N>::kAll;
  const auto [up_plus, up_minus, down_plus, down_minus] =
      c.cube_roots(std::array{du + b, du - b, s + b, pick(difference, s - b, b - s)},
                   std::array{kAll, kAll, one_root, one_root});
  k.drive_limit_up = c.store_near(up_plus - up_minus, (up_plus + up_minus) * kFunctionError);
  const V down = pick(difference, down_plus - down_minus, down_plus + down_minus);
  k.drive_limit_down = c.store_near(
      down, (Checks<N>::abs(down_plus) + Checks<N>::abs(down_minus)) * kFunctionError, one_root);
  const M three_roots = ~one_root;
  if (any(three_roots)) {
    k.drive_limit_down = pick(three_roots, largest_root(c, b, cd, three_roots), k.drive_limit_down);
  }
  k.scalar = c.failed();
}

// The rest of the speed stage, the fuel stage and the consumption, then the quantities, costs
// and diagnostics of the results.
template <int N>
[[gnu::always_inline]] inline void costs(Block<N>& k) {
  using V = typename Lanes<N>::V;
  using M = typename Lanes<N>::M;
  Checks<N> c;
  const V* v = k.v;
  V* r = k.r;

  // Speed prediction, from the drive-limited speeds on.
  const V curvature = v[8];
  const V superelevation = v[9];
  const V load = v[28];
  const V braking_power = v[30];
  const V desired_speed_kmh = v[31];
  const V side_friction_empty = v[82];
  const V side_friction_loss = v[83];
  const V roughness_speed_constant = v[84];
  const V desired_speed_factor = v[85];
  const V beta = v[86];
  const V bias = v[87];
  const V fixed_speed_switch = v[102];
  const V fixed_speed_kmh = v[103];

  const V q = k.roughness_count;
  const V f = k.rolling_coefficient;
  const V mass = k.gross_mass;
  const V downhill_grade = k.downhill_grade;
  const V pu = k.uphill_share;
  const V vdu = k.drive_limit_up;
  const V vdd = k.drive_limit_down;

  const V net_slope = f - downhill_grade;
  const M braking = ~(net_slope >= 0.0);
  V braking_limit = splat<V>(kNoLimit);
  if (any(braking)) {
    braking_limit = pick(
        braking,
        c.store(c.div(-braking_power * kWattsPerHp, net_slope * mass * kGravity, braking), braking),
        braking_limit);
  }

  const M curved = ~(curvature == 0.0);
  V curve_radius{};
  V side_friction{};
  V curvature_limit = splat<V>(kNoLimit);
  if (any(curved)) {
    curve_radius =
        pick(curved, c.store(c.div(splat<V>(kRadiusPerCurvature), curvature, curved), curved), V{});
    side_friction =
        pick(curved, c.store(side_friction_empty - side_friction_loss * load / 10000, curved), V{});
    curvature_limit = pick(
        curved,
        c.store(c.sqrt((side_friction + superelevation) * curve_radius * kGravity, curved), curved),
        curvature_limit);
  }

  const V roughness_limit = c.store(c.div(roughness_speed_constant, q * 0.0882));
  const V desired_speed = c.store(desired_speed_kmh * desired_speed_factor / 3.6);

  // The terms (1/speed)^(1/beta), each within its error of the scalar model's, and the
  // combined speeds: the power beta of a sum within a relative error e is within |beta| e,
  // and the power's own error adds to that.
  const V inverse_beta = c.div(splat<V>(1), beta);
  const M same_limit = braking_limit == curvature_limit;
  constexpr M kAll = Checks<N>::kAll;
  const auto [curvature_term, roughness_term, desired_term, drive_up_term, drive_down_term,
              own_braking_term] =
      c.powers(std::array{curvature_limit, roughness_limit, desired_speed, vdu, vdd, braking_limit},
               std::array{-inverse_beta, -inverse_beta, -inverse_beta, -inverse_beta, -inverse_beta,
                          -inverse_beta},
               std::array{kAll, kAll, kAll, kAll, kAll, ~same_limit});
  const V shared_sum = curvature_term.value + roughness_term.value + desired_term.value;
  const V shared = c.store_near(shared_sum, curvature_term.value * curvature_term.error +
                                                roughness_term.value * roughness_term.error +
                                                desired_term.value * desired_term.error);
  const V beta_magnitude = Checks<N>::abs(beta);
  const V up_sum = drive_up_term.value + shared;
  const typename Checks<N>::Power braking_term = {
      pick(same_limit, curvature_term.value, own_braking_term.value),
      pick(same_limit, curvature_term.error, own_braking_term.error)};
  const V down_sum = drive_down_term.value + braking_term.value + shared;
  const auto [up_logarithm, down_logarithm] =
      c.logs(std::array{up_sum, down_sum}, std::array{kAll, kAll});
  const V up_product = beta * up_logarithm;
  const V down_product = beta * down_logarithm;
  const auto [up_value, down_value] =
      c.exps(std::array{up_product, down_product}, std::array{kAll, kAll});
  const auto up_power = Checks<N>::power(up_product, up_value);
  const auto down_power = Checks<N>::power(down_product, down_value);
  const V up = c.div(bias, up_power.value);
  const V up_error =
      beta_magnitude * (drive_up_term.value * drive_up_term.error / up_sum) + up_power.error;
  V vu = c.store_near(up, Checks<N>::abs(up) * up_error);
  const V down = c.div(bias, down_power.value);
  const V down_error = beta_magnitude *
                           (drive_down_term.value * drive_down_term.error +
                            braking_term.value * braking_term.error) /
                           down_sum +
                       down_power.error;
  V vd = c.store_near(down, Checks<N>::abs(down) * down_error);

  V mean = c.store(c.div(splat<V>(3.6), c.div(pu, vu) + c.div(1 - pu, vd)));
  const M fixed = fixed_speed_switch == 1.0;
  if (any(fixed)) {
    const V ratio = c.store(c.div(vu, vd, fixed), fixed);
    const V fixed_up = c.store(((1 - pu) * ratio + pu) * fixed_speed_kmh / 3.6, fixed);
    const V fixed_down = c.store(c.div(fixed_up, ratio, fixed), fixed);
    vu = pick(fixed, fixed_up, vu);
    vd = pick(fixed, fixed_down, vd);
    mean = pick(fixed, fixed_speed_kmh, mean);
  }

  // Driving resistance, engine speed and fuel.
  const V vehicle_class = v[13];
  const V driving_power = v[29];
  const V rated_engine_speed = v[34];
  const V first_fuel_factor = v[35];
  const V second_fuel_factor = v[36];
  const V fuel_constant = v[88];
  const V fuel_speed = v[89];
  const V fuel_speed_sq = v[90];
  const V fuel_power = v[91];
  const V fuel_power_speed = v[92];
  const V fuel_power_sq = v[93];
  const V fuel_negative_power = v[94];
  const V fuel_negative_power_sq = v[95];
  const V lowest_negative_power = v[96];
  const V engine_speed_rule = v[101];

  const V drag = k.drag_factor;
  const V grade_force_up = c.store(mass * k.uphill_grade * kGravity);
  const V grade_force_down = c.store(mass * kGravity * downhill_grade);
  const V rolling_force = c.store(mass * kGravity * f);
  const V air_force_up = c.store(drag * vu * vu);
  const V air_force_down = c.store(drag * vd * vd);
  const V resistance_up = c.store(grade_force_up + rolling_force + air_force_up);
  const V resistance_down = c.store(-grade_force_down + rolling_force + air_force_down);
  const V power_up = c.store(resistance_up * vu / kWattsPerHp);
  const V power_down = c.store(resistance_down * vd / kWattsPerHp);

  const M light_class = (vehicle_class == 1.0) | (vehicle_class == 2.0) | (vehicle_class == 3.0);
  const M ruled = light_class & ((engine_speed_rule == 1.0) | (engine_speed_rule == 2.0));
  const M power_rule = ruled & ~(engine_speed_rule == 1.0);
  V n = rated_engine_speed;
  if (any(ruled)) {
    // Engine speed rule 2's least speed.
    V power_threshold{};
    if (any(power_rule)) {
      const V rated_kw = c.store(driving_power * 0.7355 / 0.7, power_rule);
      const V power_kw = c.store(power_up * 0.7355, power_rule);
      V size = c.store(rated_kw * 0.03 + 1.5, power_rule);
      size = pick(size < 4.0, splat<V>(4), size);
      size = pick(size > 10.0, splat<V>(10), size);
      power_threshold = c.store(
          3.6 * (c.div(vdd * 1100.0, rated_engine_speed / 0.75, power_rule) +
                 c.div(splat<V>(1.8), (size - 1.5) * rated_kw, power_rule) * vdd * power_kw),
          power_rule);
    }
    const V threshold =
        pick(engine_speed_rule == 1.0, pick(vehicle_class == 1.0, splat<V>(45), splat<V>(55)),
             power_threshold);
    const V reference = pick(mean < threshold, threshold, mean);
    const V ruled_speed = c.store(c.div(rated_engine_speed, vdd * 2.7, ruled) * reference, ruled);
    n = pick(ruled, ruled_speed, n);
  }

  const V zero_power_rate = c.store(fuel_constant + fuel_speed * n + fuel_speed_sq * (n * n));
  const V fuel_rate_up =
      c.store((fuel_power * power_up + zero_power_rate + fuel_power_speed * power_up * n +
               fuel_power_sq * (power_up * power_up)) /
              100000);
  // Below V(96) the negative power counts as V(96).
  const M positive = power_down >= 0.0;
  const V pd =
      pick(positive | (power_down >= lowest_negative_power), power_down, lowest_negative_power);
  V fuel_rate_down{};
  if (any(positive)) {
    const V positive_rate = c.store((fuel_power * pd + zero_power_rate + fuel_power_speed * pd * n +
                                     fuel_power_sq * (pd * pd)) /
                                        100000,
                                    positive);
    fuel_rate_down = pick(positive, positive_rate, fuel_rate_down);
  }
  if (any(~positive)) {
    const V negative_rate = c.store(
        (fuel_negative_power * pd + zero_power_rate + fuel_negative_power_sq * (pd * pd)) / 100000,
        ~positive);
    fuel_rate_down = pick(positive, fuel_rate_down, negative_rate);
  }
  const V fuel = c.store((c.div(fuel_rate_up * pu, vu) + c.div((1 - pu) * fuel_rate_down, vd)) *
                         1000 * first_fuel_factor * second_fuel_factor);

  // Consumption: tires, lubricants, time, utilisation, capital, maintenance.
  const V tire_count = v[40];
  const V rubber_volume = v[41];
  const V retread_cost_ratio = v[42];
  const V base_retreads = v[43];
  const V constant_wear = v[44];
  const V wear_coefficient = v[45];
  const V annual_distance = v[52];
  const V annual_hours = v[53];
  const V utilisation_weight = v[54];
  const V service_life = v[55];
  const V constant_life_switch = v[56];
  const V accumulated_km = v[57];
  const V passengers = v[58];
  const V interest_rate = v[71];
  const V parts_exponent = v[74];
  const V parts_constant = v[75];
  const V parts_roughness = v[76];
  const V parts_threshold = v[77];
  const V labour_constant = v[78];
  const V labour_exponent = v[79];
  const V labour_roughness = v[80];
  const V oil_constant = v[81];

  const M heavy = vehicle_class > 4.0;

  // The exponentials of the retreads and of maintenance, in one loop of calls.
  const V counted_curvature =
      pick(curvature < kRetreadCurvatureCap, curvature, splat<V>(kRetreadCurvatureCap));
  const M below_threshold = q < parts_threshold;
  const V at_threshold = parts_roughness * parts_threshold / 1000;
  const V km_product = parts_exponent * c.logs(std::array{accumulated_km}, std::array{kAll})[0];
  const auto [retread_exp, growth, km_exp, labour_exp] =
      c.exps(std::array{-0.00248 * q - 0.00118 * counted_curvature,
                        pick(below_threshold, parts_roughness * q / 1000, at_threshold), km_product,
                        labour_roughness * q},
             std::array{heavy, kAll, kAll, kAll});
  const auto km_power = Checks<N>::power(km_product, km_exp);

  V wheel_resistance_sq{};
  V wheel_load{};
  V tread_wear_rate{};
  V retreads{};
  V tread_life{};
  V tire_rate{};
  if (any(heavy)) {
    const V fu = resistance_up;
    const V fd = resistance_down;
    wheel_resistance_sq = c.store(
        c.div(pu * (fu * fu) + (1 - pu) * (fd * fd), tire_count * tire_count, heavy), heavy);
    wheel_load = c.store(c.div(mass, tire_count, heavy) * kGravity, heavy);
    tread_wear_rate = c.store(
        c.div(wear_coefficient, wheel_load * 1000.0, heavy) * wheel_resistance_sq + constant_wear,
        heavy);
    const V retread_base = (base_retreads + 1) * retread_exp;
    retreads = c.store_near(retread_base - 1, Checks<N>::abs(retread_base) * kFunctionError, heavy);
    tread_life = c.store(c.div((retreads + 1) * rubber_volume, tread_wear_rate, heavy), heavy);
    tire_rate =
        c.store(c.div(retread_cost_ratio * retreads + 1, tread_life, heavy) + 0.0027, heavy);
  }
  if (any(~heavy)) {
    const V line = c.store(0.0114 + 0.000137 * q, ~heavy);
    const V light_rate = pick(line < kLightTireRateCap, line, splat<V>(kLightTireRateCap));
    tire_rate = pick(heavy, tire_rate, light_rate);
  }
  const V tires = c.store(tire_rate * tire_count);

  const V oil = c.store(q * 0.011605 + oil_constant);
  const V crew_hours = c.store(c.div(splat<V>(1000), mean));
  const V passenger_hours = c.store(c.div(passengers * 1000.0, mean));

  const V annual_km =
      c.store(c.div(splat<V>(1), c.div(1 - utilisation_weight, annual_distance) +
                                     c.div(utilisation_weight, annual_hours * mean)));
  const M constant_life = constant_life_switch != 0.0;
  V life = service_life;
  if (any(~constant_life)) {
    const V speed_life = c.store(
        (c.div(annual_distance, annual_hours * mean, ~constant_life) + 2) * service_life / 3,
        ~constant_life);
    life = pick(constant_life, life, speed_life);
  }
  const V depreciation = c.store(c.div(splat<V>(100000), life * annual_km));
  const V interest = c.store(c.div(splat<V>(1000), annual_km * 200.0) * interest_rate * 100);

  // Maintenance parts: the exponential up to V(77), then its tangent.
  const V parts_value =
      pick(below_threshold, growth * km_power.value * parts_constant * 100 / 1000000,
           growth * km_power.value * ((1 - at_threshold) + parts_roughness * q / 1000) *
               parts_constant * 100 / 1000000);
  // Products of two values within their errors.
  const V parts = c.store_near(parts_value,
                               Checks<N>::abs(parts_value) * (km_power.error + 2 * kFunctionError));
  const auto parts_power = c.pow(parts / 100.0, labour_exponent);
  const V labour_value = parts_power.value * labour_exp * labour_constant;
  const V labour = c.store_near(
      labour_value, Checks<N>::abs(labour_value) * (parts_power.error + 2 * kFunctionError));

  // Quantities and costs.
  const V vehicle_price = v[63];
  r[2] = fuel;
  r[3] = oil;
  r[4] = tires;
  r[5] = crew_hours;
  r[6] = passenger_hours;
  r[7] = crew_hours;  // cargo hours
  r[8] = labour;
  r[9] = parts;
  r[10] = depreciation;
  r[11] = interest;
  r[12] = mean;
  r[14] = c.store(fuel * v[64]);
  r[15] = c.store(oil * v[65]);
  r[16] = c.store(tires * v[66]);
  r[17] = c.store(crew_hours * v[67]);
  r[18] = c.store(passenger_hours * v[68]);
  r[19] = c.store(crew_hours * v[70]);  // cargo takes V(70), labour V(69)
  r[20] = c.store(labour * v[69]);
  r[21] = c.store(parts * vehicle_price / 100);
  r[22] = c.store(depreciation * vehicle_price / 100);
  r[23] = c.store(interest * vehicle_price / 100);
  r[24] = c.store(v[72] * 1000.0);

  // The total in result order, and the shares of it.
  V total{};
  for (int i = 14; i <= 24; ++i) total = c.store(total + r[i]);
  r[13] = total;
  c.scalar |= total == 0.0;
  const V per_total = 1.0 / total;
  for (int j = 1; j <= 12; ++j) r[24 + j] = c.store(r[12 + j] * 100 * per_total);

  // Diagnostics.
  r[37] = c.store(3.6 * vdu);
  r[38] = c.store(3.6 * vdd);
  r[39] = c.store(3.6 * braking_limit);
  r[40] = c.store(3.6 * curvature_limit);
  r[41] = c.store(3.6 * roughness_limit);
  r[42] = c.store(3.6 * desired_speed);
  r[43] = c.store(3.6 * vu);
  r[44] = c.store(3.6 * vd);
  r[45] = mean;
  r[46] = grade_force_up;
  r[47] = grade_force_down;
  r[48] = rolling_force;
  r[49] = air_force_up;
  r[50] = air_force_down;
  r[51] = resistance_up;
  r[52] = resistance_down;
  r[53] = f;
  r[54] = k.air_density;
  r[55] = mass;
  r[56] = side_friction;
  r[57] = curve_radius;
  r[58] = power_up;
  r[59] = power_down;
  r[60] = c.store(zero_power_rate / 100000.0);
  r[61] = fuel_rate_up;
  r[62] = fuel_rate_down;
  r[63] = pick(heavy, wheel_resistance_sq, V{});
  r[64] = pick(heavy, wheel_load, V{});
  r[65] = pick(heavy, tread_wear_rate, V{});
  r[66] = pick(heavy, retreads, V{});
  r[67] = pick(heavy, tread_life, V{});
  r[68] = tire_rate;
  r[69] = annual_km;
  r[70] = life;
  k.scalar |= c.failed();
}

// A block's inputs into its lanes, and its results out, for the lanes that hold.
constexpr bool is_model_input(int index) {
  for (const int input : kModelInputs) {
    if (input == index) return true;
  }
  return false;
}

template <int N>
[[gnu::always_inline]] inline void load_lanes(const InputVector* in, Block<N>& k) {
#if defined(__AVX__)
  if constexpr (N == 8) {
    inputs_to_lanes<is_model_input>(
        in, [&k](int index, __m256 values) { k.v[index] = widen<typename Lanes<N>::V>(values); });
    return;
  }
#endif
  for (const int index : kModelInputs) {
    for (int i = 0; i < N; ++i) k.v[index][i] = in[i](index);
  }
}

template <int N>
[[gnu::always_inline]] inline void store_lanes(Block<N>& k, ResultVector* out) {
#if defined(__AVX__)
  if constexpr (N == 8) {
    unsigned held = 0;
    for (int i = 0; i < N; ++i) held |= k.scalar[i] == 0 ? 1U << i : 0;
    lanes_to_results<kFirstResult, kLastResult>(out, held,
                                                [&k](int index) { return narrow(k.r[index]); });
    return;
  }
#endif
  for (int i = 0; i < N; ++i) {
    if (k.scalar[i] != 0) continue;
    for (int index = kFirstResult; index <= kLastResult; ++index) {
      out[i](index) = static_cast<float>(k.r[index][i]);
    }
  }
}

template <int N>
void cost_lanes(const InputVector* in, ResultVector* out, unsigned char* scalar) {
  Block<N> k;
  load_lanes(in, k);
  drive_limits(k);

  costs(k);
  for (int i = 0; i < N; ++i) scalar[i] = k.scalar[i] != 0 ? 1 : 0;
  store_lanes(k, out);
}

}  // namespace
}  // namespace gux::batch
