// The second row source of a network job: sections held in memory as one array of values
// a column (a frame's columns), costed on the pipeline's threads by the body the file
// reader feeds (cost_section_run), each run handed to the caller with its row.
#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "network/section_costing.h"
#include "network/sections_csv.h"
#include "network/sections_plan.h"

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

// Calls `each(k, v, row, cost)` for every row k and vehicle v of `sections`, costed against
// `baseline_of(k, v)` (nullptr for none) on `jobs` threads (0: every core), rows of a
// batch at once on one thread, batches at once on several. A row refused is not costed:
// the first refused, in row order, is returned (row -1 when none was). Once `*stop` is
// set no further batch is begun: the costing ends after the batches under way.
ArrayRefusal cost_section_arrays(
    const SectionArrays& sections, const std::vector<SectionVehicle>& vehicles,
    const SectionsPlan& plan, int jobs,
    const std::function<const BaselineCost*(long k, size_t v)>& baseline_of,
    const std::function<void(long k, size_t v, const SectionRow& row, const SectionCost& cost)>&
        each,
    const std::atomic<bool>* stop = nullptr);

}  // namespace gux
