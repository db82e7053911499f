#include "network/section_arrays.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <mutex>

#include "network/ordered_pipeline.h"
#include "network/sections_run.h"

namespace gux {

namespace {

// Sections a batch of the costing takes: enough that the threads seldom meet.
constexpr long kBatchSections = 512;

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

ArrayRefusal cost_section_arrays(
    const SectionArrays& sections, const std::vector<SectionVehicle>& vehicles,
    const SectionsPlan& plan, int jobs,
    const std::function<const BaselineCost*(long k, size_t v)>& baseline_of,
    const std::function<void(long k, size_t v, const SectionRow& row, const SectionCost& cost)>&
        each,
    const std::atomic<bool>* stop) {
  struct Batch {
    long begin = 0;
    long end = 0;
  };
  std::mutex mutex;
  ArrayRefusal first;
  long next = 0;
  const long count = sections.rows();
  run_ordered_pipeline<Batch>(
      sections_threads(jobs),
      [&](Batch& batch) {
        if (next >= count || (stop != nullptr && *stop)) return false;
        batch.begin = next;
        batch.end = next = std::min(count, next + kBatchSections);
        return true;
      },
      [&](Batch& batch) {
        // Rows before the batch's first refused need no look at their values one by one.
        const long refused_from = sections.first_refused(batch.begin, batch.end);
        cost_section_rows(
            sections.columns(), size_t(batch.end - batch.begin), vehicles, plan.pv(),
            [&](size_t i, SectionRow& row, std::span<const BaselineCost*> bases) {
              const long k = batch.begin + long(i);
              if (k >= refused_from) {
                if (ArrayRefusal refused = sections.refusal(k); refused.row >= 0) {
                  const std::lock_guard lock(mutex);
                  if (first.row < 0 || k < first.row) first = std::move(refused);
                  return false;
                }
              }
              sections.fill(k, row);
              for (size_t v = 0; v < bases.size(); ++v) bases[v] = baseline_of(k, v);
              return true;
            },
            [&](size_t i, const SectionRow& row, std::span<const SectionCost> costs) {
              for (size_t v = 0; v < costs.size(); ++v)
                each(batch.begin + long(i), v, row, costs[v]);
            });
      },
      [](Batch&) {});
  return first;
}

}  // namespace gux
