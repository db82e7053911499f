// The rows of the one-variable sensitivity table: one chosen input run over a range in
// fixed steps, the checks that make the row loop end, the comparison run and each row's
// change of the total against it.
#pragma once

#include <array>
#include <functional>
#include <string_view>
#include <vector>

#include "core/data_set.h"
#include "model/cost_model.h"

namespace gux {

// More rows than this are refused: on the screen they would only scroll past, and a range
// of millions of steps would keep the program busy for hours.
inline constexpr int kMaxSensitivityRows = 10000;

struct SensitivityRange {
  float minimum = 0;
  float maximum = 0;
  float interval = 0;
  float comparison = 0;
};

// Why a minimum, maximum and interval cannot make a table whose row loop ends.
enum class RangeRefusal { kNone, kZeroInterval, kNoProgress, kTooManyRows };

// kNone for a range that gives no rows (minimum above maximum with an interval of 0 or
// above, below it with a negative one); otherwise
// kZeroInterval for an interval of 0; kNoProgress when minimum + interval, in single
// precision, is the minimum again; kTooManyRows when the rows would not end within
// kMaxSensitivityRows (also when a later addition stops making progress).
RangeRefusal refuse_range(float minimum, float maximum, float interval);

// The short note that says why, for the screen and for gux-calc.
std::string_view refusal_note(RangeRefusal refusal);

// The row values: x = minimum, then x + interval rounded to single precision, and so on
// while x <= maximum (interval 0 or above) or x >= maximum (interval below 0). A range
// refuse_range() refuses gives its first kMaxSensitivityRows + 1 values at most.
std::vector<float> row_values(float minimum, float maximum, float interval);

// What computes the results from the inputs: the cost model; tests put in a model of
// their own whose results they can lay out by hand.
using CostModel = void (*)(const InputVector&, ResultVector&);

// One table: the chosen input, its range, the comparison total and, for the dump layout,
// the lower and upper result numbers.
struct SensitivityTable {
  int input = 0;  // p, the index of the chosen input
  SensitivityRange range;
  float comparison_total = 0;
  float dump_low = 0;
  float dump_high = 0;
  CostModel model = run_cost_model;
};

// The comparison run: V(p) = the comparison value (with the V(9) update when p is V(8)),
// the model, and R(13), the total that every row's change is measured against.
float comparison_run(DataSet& data, int p, float comparison, CostModel model = run_cost_model);

// (total - comparison total) x 100 / comparison total, in single precision; Failure 11
// when the comparison total is 0.
float change_percent(float total, float comparison_total);

// For each row value: V(p) = x, the refresh when p is V(8), the cost model, then
// `row(x)` with the results in `data`. The inputs are left at the last row.
void for_each_table_row(DataSet& data, const SensitivityTable& table,
                        const std::function<void(float)>& row);

// The rows as numbers, for scripts: x, R(26) to R(36), R(13), R(12) and the change.
struct SensitivityRow {
  float x = 0;
  std::array<float, 11> shares{};
  float total = 0;
  float speed = 0;
  float change = 0;
};
std::vector<SensitivityRow> sensitivity_rows(DataSet& data, const SensitivityTable& table);

}  // namespace gux
