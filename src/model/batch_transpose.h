// Blocks of eight runs turned between the runs' vectors (a run's values side by side) and the
// lanes (one value of eight runs side by side), eight values at a time by an 8 x 8 transpose in
// AVX registers. Only for the lane kernels built with AVX.
#pragma once

#if defined(__AVX__)
#include <immintrin.h>

#include <cstring>
#include <type_traits>

#include "core/vectors.h"

namespace gux::batch {

// A vector's floats, V(1) or R(1) first, as the lanes read and write them.
static_assert(std::is_standard_layout_v<InputVector> && std::is_standard_layout_v<ResultVector>);
static_assert(sizeof(InputVector) == kInputCount * sizeof(float));
static_assert(sizeof(ResultVector) == kResultCount * sizeof(float));

// rows[k] becomes what column k of the 8 x 8 matrix of rows was.
[[gnu::always_inline]] inline void transpose(__m256 rows[8]) {
  const __m256 t0 = _mm256_unpacklo_ps(rows[0], rows[1]);
  const __m256 t1 = _mm256_unpackhi_ps(rows[0], rows[1]);
  const __m256 t2 = _mm256_unpacklo_ps(rows[2], rows[3]);
  const __m256 t3 = _mm256_unpackhi_ps(rows[2], rows[3]);
  const __m256 t4 = _mm256_unpacklo_ps(rows[4], rows[5]);
  const __m256 t5 = _mm256_unpackhi_ps(rows[4], rows[5]);
  const __m256 t6 = _mm256_unpacklo_ps(rows[6], rows[7]);
  const __m256 t7 = _mm256_unpackhi_ps(rows[6], rows[7]);
  const __m256 u0 = _mm256_shuffle_ps(t0, t2, _MM_SHUFFLE(1, 0, 1, 0));
  const __m256 u1 = _mm256_shuffle_ps(t0, t2, _MM_SHUFFLE(3, 2, 3, 2));
  const __m256 u2 = _mm256_shuffle_ps(t1, t3, _MM_SHUFFLE(1, 0, 1, 0));
  const __m256 u3 = _mm256_shuffle_ps(t1, t3, _MM_SHUFFLE(3, 2, 3, 2));
  const __m256 u4 = _mm256_shuffle_ps(t4, t6, _MM_SHUFFLE(1, 0, 1, 0));
  const __m256 u5 = _mm256_shuffle_ps(t4, t6, _MM_SHUFFLE(3, 2, 3, 2));
  const __m256 u6 = _mm256_shuffle_ps(t5, t7, _MM_SHUFFLE(1, 0, 1, 0));
  const __m256 u7 = _mm256_shuffle_ps(t5, t7, _MM_SHUFFLE(3, 2, 3, 2));
  rows[0] = _mm256_permute2f128_ps(u0, u4, 0x20);
  rows[1] = _mm256_permute2f128_ps(u1, u5, 0x20);
  rows[2] = _mm256_permute2f128_ps(u2, u6, 0x20);
  rows[3] = _mm256_permute2f128_ps(u3, u7, 0x20);
  rows[4] = _mm256_permute2f128_ps(u0, u4, 0x31);
  rows[5] = _mm256_permute2f128_ps(u1, u5, 0x31);
  rows[6] = _mm256_permute2f128_ps(u2, u6, 0x31);
  rows[7] = _mm256_permute2f128_ps(u3, u7, 0x31);
}

// Calls lane(index, values) with V(index) of the eight runs in[0..7], for index 1 to
// `last` rounded up to a multiple of 8 (at most kInputCount).
template <typename Lane>
[[gnu::always_inline]] inline void inputs_to_lanes(const InputVector* in, int last, Lane&& lane) {
  for (int first = 0; first < last; first += 8) {
    __m256 rows[8];
    for (int k = 0; k < 8; ++k) {
      rows[k] = _mm256_loadu_ps(reinterpret_cast<const float*>(&in[k]) + first);
    }
    transpose(rows);
    for (int k = 0; k < 8; ++k) lane(first + k + 1, rows[k]);
  }
}

// Fills results[k][0..kResultCount-1] with R(1)..R(72) of run k from the lanes, taking
// lane(index) for the eight runs' R(index).
template <typename Lane>
[[gnu::always_inline]] inline void lanes_to_results(float (*results)[kResultCount], Lane&& lane) {
  for (int first = 0; first < kResultCount; first += 8) {
    __m256 rows[8];
    for (int k = 0; k < 8; ++k) rows[k] = lane(first + k + 1);
    transpose(rows);
    for (int k = 0; k < 8; ++k) _mm256_storeu_ps(results[k] + first, rows[k]);
  }
}

}  // namespace gux::batch
#endif
