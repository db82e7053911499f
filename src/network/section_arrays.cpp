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

}  // namespace

SectionArrays::SectionArrays(SectionColumns columns, std::vector<const float*> cells, long rows)
    : columns_(std::move(columns)), rows_(rows) {
  size_t at = 0;
  for (size_t c = 0; c < columns_.columns.size(); ++c) {
    const SectionColumn& column = columns_.columns[c];
    if (has_values(column)) cells_.push_back({cells[at++], c, section_value_bounds(column)});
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
  constexpr long kStep = 64;
  long first = end;
  for (const Cells& cells : cells_) {
    const auto [low, high] = cells.bounds;
    if (low == -INFINITY && high == INFINITY) continue;
    const float* values = cells.values;
    for (long k = begin; k < first; k += kStep) {
      const long stop = std::min(first, k + kStep);
      bool out = false;
      for (long i = k; i < stop; ++i) out |= (values[i] < low) | (values[i] > high);
      if (!out) continue;
      while (!(values[k] < low || values[k] > high)) ++k;
      first = k;
      break;
    }
  }
  return first;
}

void SectionArrays::fill(long k, SectionRow& row) const {
  row.values.clear();
  row.length = 0;
  row.traffic.assign(columns_.traffic_columns.size(), -1.0f);
  for (const Cells& cells : cells_) row.set(columns_.columns[cells.column], cells.values[k]);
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
