// Blocks of eight runs turned between the runs' vectors (a run's values side by side) and the
// lanes (one value of eight runs side by side), eight values at a time by an 8 x 8 transpose in
// AVX registers. Only for the lane kernels built with AVX.
#pragma once

#if defined(__AVX__)
#include <immintrin.h>

#include <type_traits>
#include <utility>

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

// Whether the 8 x 8 tile of indexes First + 1 to First + 8 holds one that Wanted(index) holds.
template <int First, auto Wanted>
constexpr bool tile_wanted() {
  for (int k = 1; k <= 8; ++k) {
    if (Wanted(First + k)) return true;
  }
  return false;
}

template <int First, auto Wanted, typename Lane>
[[gnu::always_inline]] inline void input_tile(const InputVector* in, Lane& lane) {
  if constexpr (tile_wanted<First, Wanted>()) {
    static_assert(First + 8 <= kInputCount);
    __m256 rows[8];
    for (int k = 0; k < 8; ++k) {
      rows[k] = _mm256_loadu_ps(reinterpret_cast<const float*>(&in[k]) + First);
    }
    transpose(rows);
    [&]<int... K>(std::integer_sequence<int, K...>) __attribute__((always_inline)) {
      (
          [&] {
            if constexpr (Wanted(First + K + 1)) lane(First + K + 1, rows[K]);
          }(),
          ...);
    }
    (std::make_integer_sequence<int, 8>{});
  }
}

// Calls lane(index, values) with V(index) of the eight runs in[0..7] for every index that
// Wanted(index) holds: only the tiles that hold one are read, only those rows handed on.
template <auto Wanted, typename Lane>
[[gnu::always_inline]] inline void inputs_to_lanes(const InputVector* in, Lane&& lane) {
  [&]<int... Tiles>(std::integer_sequence<int, Tiles...>) __attribute__((always_inline)) {
    (input_tile<Tiles * 8, Wanted>(in, lane), ...);
  }
  (std::make_integer_sequence<int, (kInputCount + 7) / 8>{});
}

template <int Tile, int First, int Last, typename Lane>
[[gnu::always_inline]] inline void result_tile(ResultVector* out, unsigned held, Lane& lane) {
  constexpr int kFirst = Tile + 1;  // the tile's first index
  if constexpr (kFirst + 7 >= First && kFirst <= Last) {
    __m256 rows[8];
    for (int k = 0; k < 8; ++k) {
      const int index = kFirst + k;
      rows[k] = index >= First && index <= Last ? lane(index) : _mm256_setzero_ps();
    }
    transpose(rows);
    // The results of the tile outside First..Last, all bits set, are read back.
    const __m256 kept = _mm256_castsi256_ps(_mm256_setr_epi32(
        -(kFirst < First || kFirst > Last), -(kFirst + 1 < First || kFirst + 1 > Last),
        -(kFirst + 2 < First || kFirst + 2 > Last), -(kFirst + 3 < First || kFirst + 3 > Last),
        -(kFirst + 4 < First || kFirst + 4 > Last), -(kFirst + 5 < First || kFirst + 5 > Last),
        -(kFirst + 6 < First || kFirst + 6 > Last), -(kFirst + 7 < First || kFirst + 7 > Last)));
    for (int k = 0; k < 8; ++k) {
      if ((held & (1U << k)) == 0) continue;
      float* row = reinterpret_cast<float*>(&out[k]) + Tile;
      if constexpr (kFirst >= First && kFirst + 7 <= Last) {
        _mm256_storeu_ps(row, rows[k]);
      } else {
        _mm256_storeu_ps(row, _mm256_blendv_ps(rows[k], _mm256_loadu_ps(row), kept));
      }
    }
  }
}

// Writes R(First)..R(Last) of each run k whose bit is set in `held` from the lanes, taking
// lane(index) for the eight runs' R(index); its other results keep their values.
template <int First, int Last, typename Lane>
[[gnu::always_inline]] inline void lanes_to_results(ResultVector* out, unsigned held, Lane&& lane) {
  static_assert(First >= 1 && Last <= kResultCount && kResultCount % 8 == 0);
  [&]<int... Tiles>(std::integer_sequence<int, Tiles...>) __attribute__((always_inline)) {
    (result_tile<Tiles * 8, First, Last>(out, held, lane), ...);
  }
  (std::make_integer_sequence<int, kResultCount / 8>{});
}

}  // namespace gux::batch
#endif
