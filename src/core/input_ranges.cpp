/*
 * Finds an input's row by a linear search of one constant table and tests a value against its
 * bounds. The pointers returned refer to static storage, so callers must not free them.
 */
#include "core/input_ranges.h"

#include <array>

namespace gux {

namespace {

constexpr std::array<InputRange, 9> kPageOneRanges{{
    {3, 0, 1, "Enter 0 OR 1."},
    {4, 1, 25, "Valid range is from 1 to 25."},
    {5, 0, 12, "Valid range is from 0 to 12."},
    {6, 0, 12, "Valid range is from 0 to 12."},
    {7, 0, 100, "Valid range is from 0 to 100."},
    {8, 0, 1000, "Valid range is from 0 to 1000."},
    {9, 0, 0.2f, "Valid range is from 0 to .20."},
    {10, 0, 5000, "Valid range is from 0 to 5000."},
    {11, 0, 1, "Enter 0 or 1."},
}};

}  // namespace

const InputRange* input_range(int index) {
  for (const InputRange& range : kPageOneRanges) {
    if (range.index == index) return &range;
  }
  return nullptr;
}

const char* range_message(int index, float value) {
  const InputRange* range = input_range(index);
  // V(4) = 25 is accepted and 25.5 gets the message; index 12 has no row, so its values pass
  // unchecked.
  if (range == nullptr || !(value < range->low || value > range->high)) return nullptr;
  return range->message;
}

}  // namespace gux
