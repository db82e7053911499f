#include "network/section_arrays.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace gux {

namespace {

std::string number_text(float value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

bool has_values(const SectionColumn& column) {
  return column.kind != SectionColumn::kId && column.kind != SectionColumn::kKeep &&
         column.kind != SectionColumn::kIgnored;
}

// The values a step of the scan for refused values looks at together.
constexpr long kStep = 64;

// Whether any of `count` values (kStep at most) lies below `low` or above `high`.
bool beyond(const float* values, long count, float low, float high) {
  // An int, not a bool, and a count known to the compiler: vector compares.
  int out = 0;
  if (count == kStep) {
    for (long i = 0; i < kStep; ++i) out |= int(values[i] < low) | int(values[i] > high);
  } else {
    for (long i = 0; i < count; ++i) out |= int(values[i] < low) | int(values[i] > high);
  }
  return out != 0;
}

}  // namespace

SectionArrays::SectionArrays(SectionColumns columns, std::vector<const float*> cells, long rows)
    : columns_(std::move(columns)), rows_(rows) {
  size_t at = 0;
  for (size_t c = 0; c < columns_.columns.size(); ++c) {
    const SectionColumn& column = columns_.columns[c];
    if (!has_values(column)) continue;
    const float* values = cells[at++];
    cells_.push_back({values, c, section_value_bounds(column)});
    if (column.kind == SectionColumn::kInput) {
      inputs_.push_back(values);
    } else if (column.kind == SectionColumn::kLength) {
      length_ = values;
    } else {
      traffic_.emplace_back(size_t(column.index), values);
    }
  }
}

ArrayRefusal SectionArrays::refusal(long k) const {
  for (const Cells& cells : cells_) {
    const float value = cells.values[k];
    if (const char* message = section_value_refusal(columns_.columns[cells.column], value)) {
      return {k, columns_.names[cells.column], number_text(value) + " is out of range: " + message};
    }
  }
  return {};
}

long SectionArrays::first_refused(long begin, long end) const {
  // Steps of a few cache lines without a branch a value, then the step that holds one.
  long first = end;
  for (const Cells& cells : cells_) {
    const auto [low, high] = cells.bounds;
    if (low == -INFINITY && high == INFINITY) continue;
    const float* values = cells.values;
    for (long k = begin; k < first; k += kStep) {
      if (!beyond(values + k, std::min(kStep, first - k), low, high)) continue;
      while (!(values[k] < low || values[k] > high)) ++k;
      first = k;
      break;
    }
  }
  return first;
}

void SectionArrays::fill(long k, SectionRow& row) const {
  // As SectionRow::reset and set leave it, the inputs copied without a look at each kind.
  row.values.resize(inputs_.size());
  float* values = row.values.data();
  for (const float* input : inputs_) *values++ = input[k];
  row.length = length_ != nullptr ? length_[k] : 0;
  row.traffic.assign(columns_.traffic_columns.size(), -1.0f);
  for (const auto& [vehicle, traffic] : traffic_) row.traffic[vehicle] = traffic[k];
}

}  // namespace gux
