// The input vector V(1..108) and the result vector R(1..72): single-precision values
// addressed by the 1-based indices that files, reports and tables rely on.
#pragma once

#include <array>
#include <cassert>

namespace gux {

template <int N>
class IndexedVector {
 public:
  static constexpr int kSize = N;

  float& operator()(int i) {
    assert(i >= 1 && i <= N);
    return values_[i - 1];
  }
  float operator()(int i) const {
    assert(i >= 1 && i <= N);
    return values_[i - 1];
  }
  void clear() { values_.fill(0.0f); }

  friend bool operator==(const IndexedVector&, const IndexedVector&) = default;

 private:
  std::array<float, N> values_{};
};

inline constexpr int kInputCount = 108;
inline constexpr int kResultCount = 72;
inline constexpr int kInputPages = 9;
inline constexpr int kResultPages = 6;
inline constexpr int kLinesPerPage = 12;

using InputVector = IndexedVector<kInputCount>;
using ResultVector = IndexedVector<kResultCount>;

}  // namespace gux
