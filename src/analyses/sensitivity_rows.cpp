#include "analyses/sensitivity_rows.h"

#include <cmath>

#include "analyses/variable_steps.h"
#include "platform/failure.h"

namespace gux {

namespace {

constexpr int kFirstShare = 26;  // R(26) to R(36): the shares of the eleven cost items
constexpr int kShareCount = 11;
constexpr int kTotal = 13;
constexpr int kSpeed = 12;

bool row_loop_goes_on(float x, float maximum, float interval) {
  return interval >= 0 ? x <= maximum : x >= maximum;
}

// Calls `row(x)` for the row values, at most `limit` of them; returns how many values
// the loop would have given, counting one more when it goes on past the limit.
template <typename Row>
size_t each_row_value(float minimum, float maximum, float interval, size_t limit, Row row) {
  size_t count = 0;
  for (float x = minimum; row_loop_goes_on(x, maximum, interval); x += interval) {
    if (count == limit) return count + 1;
    row(x);
    ++count;
  }
  return count;
}

}  // namespace

RangeRefusal refuse_range(float minimum, float maximum, float interval) {
  // A range that gives no rows in the direction the interval runs (0 runs upwards) has a
  // table of headings only, whatever the interval.
  if (interval < 0 ? minimum < maximum : minimum > maximum) return RangeRefusal::kNone;
  if (interval == 0) return RangeRefusal::kZeroInterval;
  const float next = minimum + interval;
  if (next == minimum) return RangeRefusal::kNoProgress;
  const size_t rows = each_row_value(minimum, maximum, interval, kMaxSensitivityRows, [](float) {});
  return rows > size_t(kMaxSensitivityRows) ? RangeRefusal::kTooManyRows : RangeRefusal::kNone;
}

std::string_view refusal_note(RangeRefusal refusal) {
  switch (refusal) {
    case RangeRefusal::kZeroInterval:
      return "The interval must not be 0.";
    case RangeRefusal::kNoProgress:
      return "The interval is too small to change the minimum value.";
    case RangeRefusal::kTooManyRows:
      return "The range gives more than 10000 rows.";
    case RangeRefusal::kNone:
      break;
  }
  return "";
}

std::vector<float> row_values(float minimum, float maximum, float interval) {
  std::vector<float> values;
  each_row_value(minimum, maximum, interval, kMaxSensitivityRows + 1,
                 [&values](float x) { values.push_back(x); });
  return values;
}

float comparison_run(DataSet& data, int p, float comparison, CostModel model) {
  set_comparison_value(data, p, comparison);
  model(data.v, data.r);
  return data.r(kTotal);
}

float change_percent(float total, float comparison_total) {
  if (comparison_total == 0) throw Failure(failure_code::kDivisionByZero);
  const float difference = total - comparison_total;
  const float hundredfold = difference * 100.0f;
  const float change = hundredfold / comparison_total;
  if (!std::isfinite(change)) throw Failure(failure_code::kOverflow);
  return change;
}

void for_each_table_row(DataSet& data, const SensitivityTable& table,
                        const std::function<void(float)>& row) {
  const SensitivityRange& r = table.range;
  each_row_value(r.minimum, r.maximum, r.interval, kMaxSensitivityRows, [&](float x) {
    set_table_step(data, table.input, x);
    table.model(data.v, data.r);
    row(x);
  });
}

std::vector<SensitivityRow> sensitivity_rows(DataSet& data, const SensitivityTable& table) {
  std::vector<SensitivityRow> rows;
  for_each_table_row(data, table, [&](float x) {
    SensitivityRow row;
    row.x = x;
    for (int k = 0; k < kShareCount; ++k) row.shares[size_t(k)] = data.r(kFirstShare + k);
    row.total = data.r(kTotal);
    row.speed = data.r(kSpeed);
    row.change = change_percent(row.total, table.comparison_total);
    rows.push_back(row);
  });
  return rows;
}

}  // namespace gux
