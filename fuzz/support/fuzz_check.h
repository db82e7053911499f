// What every harness shares: a property check that stops the run with its reason, and
// a reader that takes typed values from the fuzzer's bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

// A broken property: its text and place on standard error, then abort(), which libFuzzer
// reports as a crash (keeping the input) and the replay test as a failure.
#define FUZZ_CHECK(condition)                                                               \
  do {                                                                                      \
    if (!(condition)) {                                                                     \
      std::fprintf(stderr, "%s:%d: property broken: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                         \
    }                                                                                       \
  } while (0)

namespace gux::fuzz {

// The fuzzer's bytes read front to back; past their end every value reads as 0.
class FuzzInput {
 public:
  FuzzInput(const std::uint8_t* data, std::size_t size)
      : bytes_(reinterpret_cast<const char*>(data), size) {}

  bool empty() const { return pos_ >= bytes_.size(); }
  std::size_t left() const { return bytes_.size() - pos_; }

  std::uint8_t byte() { return empty() ? 0 : static_cast<std::uint8_t>(bytes_[pos_++]); }

  // A value in [lo, hi] from one byte.
  int in_range(int lo, int hi) { return lo + byte() % (hi - lo + 1); }

  template <typename T>
  T raw() {
    unsigned char buf[sizeof(T)] = {};
    for (auto& b : buf) b = byte();
    T value;
    std::memcpy(&value, buf, sizeof value);
    return value;
  }

  // Up to `max` bytes, as many as are left.
  std::string_view text(std::size_t max) {
    const std::size_t n = std::min(max, left());
    const std::string_view out = bytes_.substr(pos_, n);
    pos_ += n;
    return out;
  }
  std::string_view rest() { return text(left()); }

 private:
  std::string_view bytes_;
  std::size_t pos_ = 0;
};

// Bitwise equality of floats: -0 and 0 differ, as a file's bytes would.
inline bool same_bits(float a, float b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace gux::fuzz
