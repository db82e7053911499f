// e^x and log x on whole vectors of doubles, inlined into the lane kernels: libmvec's versions
// gather from tables and, being calls, make the kernel spill every live vector around them.
// Each is within 2^-50 of the exact value, relative, on the arguments the kernels pass (the
// near-tie guard allows 2^-44); for builds where fused multiply-adds are instructions.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

#if defined(__AVX2__)
#include <immintrin.h>
#endif

namespace gux::batch {

// The lanes of N doubles and of N 64-bit integers.
template <int N>
struct ExpLogLanes {
  typedef double V __attribute__((vector_size(8 * N)));
  typedef std::int64_t M __attribute__((vector_size(8 * N)));
  typedef std::uint64_t U __attribute__((vector_size(8 * N)));  // bits that may wrap
};

// a * b + c with one rounding: one instruction a register in the kernels (with GCC the AVX2 one
// is built for FMA too, by a target pragma), else lane by lane.
template <int N>
[[gnu::always_inline]] inline typename ExpLogLanes<N>::V fused(typename ExpLogLanes<N>::V a,
                                                               typename ExpLogLanes<N>::V b,
                                                               typename ExpLogLanes<N>::V c) {
  using V = typename ExpLogLanes<N>::V;
#if defined(__AVX512F__)
  if constexpr (N == 8) {
    return reinterpret_cast<V>(_mm512_fmadd_pd(
        reinterpret_cast<__m512d>(a), reinterpret_cast<__m512d>(b), reinterpret_cast<__m512d>(c)));
  }
#endif
#if defined(__AVX2__) && !defined(__clang__)
  if constexpr (N == 4) {
    return reinterpret_cast<V>(_mm256_fmadd_pd(
        reinterpret_cast<__m256d>(a), reinterpret_cast<__m256d>(b), reinterpret_cast<__m256d>(c)));
  }
#endif
  V result;
  for (int j = 0; j < N; ++j) result[j] = __builtin_fma(a[j], b[j], c[j]);
  return result;
}

// c[0] + c[1] x + ... + c[K-1] x^(K-1) by Estrin's scheme: pairs of terms, then pairs of pairs
// with x^2, x^4, ...: a chain of about log2 K multiply-adds where Horner's rule has K - 1.
template <int N, std::size_t K>
[[gnu::always_inline]] inline typename ExpLogLanes<N>::V polynomial(typename ExpLogLanes<N>::V x,
                                                                    const double (&c)[K]) {
  using V = typename ExpLogLanes<N>::V;
  V terms[(K + 1) / 2];
  std::size_t count = 0;
  for (std::size_t i = 0; i < K; i += 2) {
    terms[count++] = i + 1 < K ? fused<N>(c[i + 1] - V{}, x, c[i] - V{}) : c[i] - V{};
  }
  V power = x * x;
  while (count > 1) {
    std::size_t next = 0;
    for (std::size_t i = 0; i < count; i += 2) {
      terms[next++] = i + 1 < count ? fused<N>(terms[i + 1], power, terms[i]) : terms[i];
    }
    count = next;
    power = power * power;
  }
  return terms[0];
}

// 1.5 * 2^52: added to a double of magnitude below 2^51, leaves its nearest integer in the
// low bits of the sum, and subtracted again, that integer as a double.
inline constexpr double kIntegerShifter = 0x1.8p52;

// e^x for |x| <= 708 (a normal result); any other x gives an arbitrary value. x = k ln 2 + r
// with |r| <= ln 2 / 2 (ln 2 in two parts, so that k ln 2's first part is exact), e^r by its
// Taylor series to r^12 (the rest below 2^-52 of it), then 2^k added to the exponent.
template <int N>
[[gnu::always_inline]] inline typename ExpLogLanes<N>::V exp_lanes(typename ExpLogLanes<N>::V x) {
  using V = typename ExpLogLanes<N>::V;
  using U = typename ExpLogLanes<N>::U;
  constexpr double kLog2e = 0x1.71547652b82fep0;
  constexpr double kLn2High = 0x1.62e42fefa3800p-1;  // 42 bits: k ln2High exact for |k| < 2^11
  constexpr double kLn2Low = 0x1.ef35793c7673p-45;
  const V shifted = fused<N>(x, kLog2e - V{}, kIntegerShifter - V{});
  const V k = shifted - kIntegerShifter;
  V r = fused<N>(k, -kLn2High - V{}, x);
  r = fused<N>(k, -kLn2Low - V{}, r);
  // 1/n! for n = 0 to 12.
  constexpr double kInverseFactorials[] = {1.0,
                                           1.0,
                                           0x1p-1,
                                           0x1.5555555555555p-3,
                                           0x1.5555555555555p-5,
                                           0x1.1111111111111p-7,
                                           0x1.6c16c16c16c17p-10,
                                           0x1.a01a01a01a01ap-13,
                                           0x1.a01a01a01a01ap-16,
                                           0x1.71de3a556c734p-19,
                                           0x1.27e4fb7789f5cp-22,
                                           0x1.ae64567f544e4p-26,
                                           0x1.1eed8eff8d898p-29};
  const V p = polynomial<N>(r, kInverseFactorials);
  const U power = reinterpret_cast<U>(shifted) - std::bit_cast<std::uint64_t>(kIntegerShifter);
  return reinterpret_cast<V>(reinterpret_cast<U>(p) + (power << 52));
}

// log x for a normal, finite x > 0; any other x gives an arbitrary value. x = 2^e m with m in
// [sqrt(1/2), sqrt(2)), log m = 2 atanh s for s = (m - 1) / (m + 1), |s| < 0.1716, by its series
// to s^21 (the rest below 2^-55 of it), then e ln 2 (in two parts) added.
template <int N>
[[gnu::always_inline]] inline typename ExpLogLanes<N>::V log_lanes(typename ExpLogLanes<N>::V x) {
  using V = typename ExpLogLanes<N>::V;
  using M = typename ExpLogLanes<N>::M;
  constexpr double kLn2High = 0x1.62e42fefa3800p-1;
  constexpr double kLn2Low = 0x1.ef35793c7673p-45;
  using U = typename ExpLogLanes<N>::U;
  constexpr std::uint64_t kRootHalf = std::bit_cast<std::uint64_t>(0x1.6a09e667f3bcdp-1);
  const U bits = reinterpret_cast<U>(x);
  const M e = reinterpret_cast<M>(bits - kRootHalf) >> 52;  // arithmetic: e may be negative
  const V m = reinterpret_cast<V>(bits - (reinterpret_cast<U>(e) << 52));
  const V f = m - 1.0;  // exact: m is within a factor of 2 of 1
  const V s = f / (f + 2.0);
  const V z = s * s;
  // 2 / (2n + 1) for n = 1 to 10.
  constexpr double kSeries[] = {2.0 / 3,  2.0 / 5,  2.0 / 7,  2.0 / 9,  2.0 / 11,
                                2.0 / 13, 2.0 / 15, 2.0 / 17, 2.0 / 19, 2.0 / 21};
  const V series = polynomial<N>(z, kSeries);
  const V log_m = fused<N>(s * z, series, 2 * s);
  // e as a double, exactly: |e| < 2^11.
  const V exponent =
      reinterpret_cast<V>(e + std::bit_cast<std::int64_t>(kIntegerShifter)) - kIntegerShifter;
  return fused<N>(exponent, kLn2High - V{}, fused<N>(exponent, kLn2Low - V{}, log_m));
}

}  // namespace gux::batch
