#include "network/exact_sum.h"

#include <charconv>
#include <cmath>
#include <utility>

namespace gux {

ExactSum::ExactSum(std::span<const double> parts) {
  for (const double part : parts) add(part);
}

// Shewchuk's exact addition: each step splits x + y into the rounded sum and its exact
// rounding error, keeping the errors that are not zero.
void ExactSum::add(double value) {
  size_t kept = 0;
  for (double part : parts_) {
    if (std::abs(value) < std::abs(part)) std::swap(value, part);
    const double high = value + part;
    const double low = part - (high - value);
    if (low != 0) parts_[kept++] = low;
    value = high;
  }
  parts_.resize(kept);
  parts_.push_back(value);
}

void ExactSum::add(const ExactSum& other) {
  for (const double part : other.parts_) add(part);
}

double ExactSum::value() const {
  size_t n = parts_.size();
  if (n == 0) return 0;
  double high = parts_[--n];
  double low = 0;
  while (n > 0) {
    const double x = high;
    const double y = parts_[--n];
    high = x + y;
    low = y - (high - x);
    if (low != 0) break;
  }
  // A half-way case rounded the wrong way when the parts below push it over.
  if (n > 0 && ((low < 0 && parts_[n - 1] < 0) || (low > 0 && parts_[n - 1] > 0))) {
    const double y = low * 2;
    const double x = high + y;
    if (y == x - high) high = x;
  }
  return high;
}

double written_value(float value) {
  char buffer[32];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
  double read = 0;
  std::from_chars(buffer, written.ptr, read);
  return read;
}

}  // namespace gux
