// A sum of doubles kept exactly, as non-overlapping parts: the same whatever the order
// of the terms or how the sum was split, so that totals made on many machines agree bit
// for bit with the totals of one run.
#pragma once

#include <span>
#include <vector>

namespace gux {

class ExactSum {
 public:
  ExactSum() = default;
  // The sum of `parts`, as parts() gave them.
  explicit ExactSum(std::span<const double> parts);

  // Adds a finite value, exactly.
  void add(double value);
  void add(const ExactSum& other);

  // The double nearest the exact sum, ties to even (what Python's math.fsum gives).
  double value() const;

  // Parts whose exact sum is the sum, smallest magnitude first.
  const std::vector<double>& parts() const { return parts_; }

 private:
  std::vector<double> parts_;
};

// The shortest text that reads back to `value` read as a double: the number gux-calc
// writes for a float, as a frame's float64 column holds it.
double written_value(float value);

}  // namespace gux
