// The second row source of a network job: sections held in memory as one array of values
// a column (a frame's columns), costed on the pipeline's threads by the body the file
// reader feeds (cost_section_run), each run handed to the caller with its row.
#pragma once

#include <algorithm>
#include <atomic>
#include <mutex>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "network/ordered_pipeline.h"
#include "network/section_costing.h"
#include "network/sections_csv.h"
#include "network/sections_plan.h"
#include "network/sections_run.h"

namespace gux {

// Why a value of a column array is refused, and where.
struct ArrayRefusal {
  long row = -1;  // the 0-based row; -1 when nothing was refused
  std::string column;
  std::string message;  // "0 is out of range: Valid range is from 1 to 25."
};

class SectionArrays {
 public:
  // `cells` holds the values of each column of `columns` but the id and the kept
  // columns, in column order, `rows` values each.
  SectionArrays(SectionColumns columns, std::vector<const float*> cells, long rows);

  const SectionColumns& columns() const { return columns_; }
  long rows() const { return rows_; }

  // Why row `k` cannot be costed, as a sections file's cell would be refused (a page-1
  // input outside the range value entry accepts, a negative length or traffic); row -1
  // when it can.
  ArrayRefusal refusal(long k) const;

  // The first row of [begin, end) that refusal() refuses, or `end`: a scan of each
  // column's values against its bounds.
  long first_refused(long begin, long end) const;

  // Row `k` as the costing takes it (no id, no kept cells).
  void fill(long k, SectionRow& row) const;

 private:
  // The values of a number column, the column, and the values it takes.
  struct Cells {
    const float* values;
    size_t column;
    SectionValueBounds bounds;
  };

  SectionColumns columns_;
  std::vector<Cells> cells_;          // in column order
  std::vector<const float*> inputs_;  // the inputs' values, in column order
  const float* length_ = nullptr;
  std::vector<std::pair<size_t, const float*>> traffic_;  // by vehicle
  long rows_ = 0;
};

// Sections a batch of the costing takes: enough that the threads seldom meet.
inline constexpr long kArrayBatchSections = 512;

// Calls `each(k, v, row, cost)` for every row k and vehicle v of `sections`, costed against
// `baseline_of(k, v)` (nullptr for none) on `jobs` threads (0: every core), rows of a
// batch at once on one thread, batches at once on several. A row refused is not costed:
// the first refused, in row order, is returned (row -1 when none was). Once `*stop` is
// set no further batch is begun: the costing ends after the batches under way. A template,
// so that `each` and `baseline_of` are compiled into the loop over the runs.
template <class BaselineOf, class Each>
ArrayRefusal cost_section_arrays(const SectionArrays& sections,
                                 const std::vector<SectionVehicle>& vehicles,
                                 const SectionsPlan& plan, int jobs, BaselineOf&& baseline_of,
                                 Each&& each, const std::atomic<bool>* stop = nullptr) {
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
        batch.end = next = std::min(count, next + kArrayBatchSections);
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
