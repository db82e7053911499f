#include "network/section_costing.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <type_traits>

#include "core/entry_follow_ups.h"
#include "core/failure_messages.h"
#include "model/cost_batch.h"
#include "model/cost_model.h"
#include "platform/failure.h"

namespace gux {

namespace {

// Compute's notes, the inputs named by the V numbers a sections file's columns bear.
constexpr const char* kIncompleteNote =
    "Note: The vehicle operating costs cannot be computed until all input pages are filled.";
constexpr const char* kSpeedNote =
    "Note: If you want to set the vehicle speed (V102, Page 9, Item 4), make sure that the "
    "vehicle speed (V103, Page 9, Item 5) you adopt is greater that zero.";

// The inputs of the completeness test, in the order of the bits of a run's `missing`.
constexpr int kNeeded[] = {4, 13, 52, 53, 55, 63};

unsigned missing_mask(const InputVector& v, float chosen_class) {
  unsigned mask = 0;
  for (const int i : missing_inputs(v, chosen_class)) {
    mask |= 1u << unsigned(std::find(std::begin(kNeeded), std::end(kNeeded), i) - kNeeded);
  }
  return mask;
}

constexpr double kDaysAYear = 365;

// The savings of `cost` in single precision, or the first of them that does not fit.
void store_savings(double saving, double baseline_annual_cost, double annual_saving,
                   double pv_saving, SectionCost& cost) {
  const struct {
    double value;
    float SectionCost::*field;
    const char* name;
  } savings[] = {{saving, &SectionCost::saving, "saving"},
                 {baseline_annual_cost, &SectionCost::baseline_annual_cost, "baseline_annual_cost"},
                 {annual_saving, &SectionCost::annual_saving, "annual_saving"},
                 {pv_saving, &SectionCost::pv_saving, "pv_saving"}};
  for (const auto& each : savings) {
    if (std::isnan(each.value)) continue;
    if (!fits_float(each.value)) {
      cost.overflow = each.name;
      return;
    }
  }
  for (const auto& each : savings) {
    if (!std::isnan(each.value)) cost.*each.field = float(each.value);
  }
}

std::string outcome_text(RunOutcome outcome, int failure, unsigned missing) {
  switch (outcome) {
    case RunOutcome::kCosted:
      return {};
    case RunOutcome::kIncomplete: {
      std::string text = kIncompleteNote;
      const char* between = " Missing: ";
      for (size_t k = 0; k < std::size(kNeeded); ++k) {
        if ((missing & (1u << k)) == 0) continue;
        text += between + ("V" + std::to_string(kNeeded[k]));
        between = ", ";
      }
      return text + (missing != 0 ? "." : "");
    }
    case RunOutcome::kSpeedMissing:
      return kSpeedNote;
    case RunOutcome::kFailed:
      break;
  }
  return failure_summary(failure);
}

// apply_section_inputs on the inputs `v` of a vehicle file of class `chosen_class`.
void apply_inputs(InputVector& v, float& chosen_class, std::span<const int> inputs,
                  std::span<const float> values) {
  // Each index comes once, so each cell's change is judged before it is set. The changed
  // inputs that may derive something, in column order.
  int followed[kInputCount];
  size_t count = 0;
  bool sets_class = false;
  for (size_t k = 0; k < inputs.size(); ++k) {
    const int i = inputs[k];
    if (values[k] != v(i) && has_follow_up(i)) followed[count++] = i;
    v(i) = values[k];
    sets_class = sets_class || i == 13;
  }
  if (sets_class) chosen_class = v(13);
  if (count == 0) return;
  // Each follow-up reads the row's whole road, so their order does not matter.
  for (size_t k = 0; k < count; ++k) follow_up_change(v, chosen_class, followed[k]);
  // What a follow-up derived never stands over a cell the row gives.
  for (size_t k = 0; k < inputs.size(); ++k) v(inputs[k]) = values[k];
}

// refuse_as_compute on the inputs `v` with the class `chosen_class`.
void refuse_inputs(const InputVector& v, float chosen_class, SectionCost& cost) {
  if (!inputs_complete(v, chosen_class)) {
    cost.outcome = RunOutcome::kIncomplete;
    cost.missing = missing_mask(v, chosen_class);
  } else if (fixed_speed_missing(v)) {
    cost.outcome = RunOutcome::kSpeedMissing;
  }
}

}  // namespace

void apply_section_inputs(DataSet& data, std::span<const int> inputs,
                          std::span<const float> values) {
  apply_inputs(data.v, data.chosen_class, inputs, values);
}

void refuse_as_compute(const DataSet& data, SectionCost& cost) {
  refuse_inputs(data.v, data.chosen_class, cost);
}

namespace {

// `to = from` for the model's vectors, in pieces of 64 bytes: for a copy of this size the
// compiler emits `rep movs`, which starts slowly, and each run makes two.
template <int N>
void copy_vector(IndexedVector<N>& to, const IndexedVector<N>& from) {
  static_assert(std::is_trivially_copyable_v<IndexedVector<N>>);
  constexpr size_t kPiece = 64;
  auto* into = reinterpret_cast<std::byte*>(&to);
  const auto* out_of = reinterpret_cast<const std::byte*>(&from);
  size_t at = 0;
  for (; at + kPiece <= sizeof to; at += kPiece) std::memcpy(into + at, out_of + at, kPiece);
  std::memcpy(into + at, out_of + at, sizeof to - at);
}

// A fresh cost, its results aside: they are most of its bytes, and each run sets them
// once itself (its model's results, or zeros where the model did not run or failed).
void fresh_but_results(SectionCost& cost) {
  static_assert(std::is_standard_layout_v<SectionCost> &&
                std::is_trivially_copyable_v<SectionCost>);
  static constexpr SectionCost kFresh{};
  constexpr size_t kBegin = offsetof(SectionCost, r);
  constexpr size_t kEnd = kBegin + sizeof(ResultVector);
  auto* to = reinterpret_cast<std::byte*>(&cost);
  const auto* from = reinterpret_cast<const std::byte*>(&kFresh);
  std::memcpy(to, from, kBegin);
  std::memcpy(to + kEnd, from + kEnd, sizeof(SectionCost) - kEnd);
}

// The run's inputs, the vehicle file with the row's inputs applied, into `inputs`; false,
// with the outcome set, where Compute refuses them.
bool prepare_run(const SectionColumns& columns, const SectionRow& row,
                 const SectionVehicle& vehicle, SectionCost& cost, InputVector& inputs) {
  fresh_but_results(cost);
  copy_vector(inputs, vehicle.data.v);
  float chosen_class = vehicle.data.chosen_class;
  apply_inputs(inputs, chosen_class, columns.inputs, row.values);
  refuse_inputs(inputs, chosen_class, cost);
  if (cost.outcome == RunOutcome::kCosted) return true;
  cost.r.clear();
  return false;
}

// The end of a run the model made (`failure` its code, 0 when it costed) and what the
// section's traffic and the baseline make of its results.
void finish_run(const SectionColumns& columns, const SectionRow& row, size_t vehicle_index,
                std::optional<double> pv_factor, const BaselineCost* baseline, int failure,
                const ResultVector& results, SectionCost& cost) {
  if (failure != 0) {
    cost.outcome = RunOutcome::kFailed;
    cost.failure = failure;
    cost.r.clear();
    return;
  }
  copy_vector(cost.r, results);

  // Each value is computed in double and stored in single precision, as the model's are.
  const float r13 = cost.r(13);
  const float traffic = vehicle_index < row.traffic.size() ? row.traffic[vehicle_index] : -1.0f;
  const bool has_traffic = columns.length_column >= 0 && traffic >= 0;
  if (has_traffic) {
    cost.vehicle_km = double(row.length) * double(traffic) * kDaysAYear;
    const double annual_cost = double(r13) / 1000 * cost.vehicle_km;
    if (!fits_float(annual_cost)) {
      cost.outcome = RunOutcome::kFailed;
      cost.failure = failure_code::kOverflow;
      cost.overflow = "annual_cost";
      return;
    }
    cost.annual_cost = float(annual_cost);
  }
  if (baseline == nullptr) return;
  if (baseline->outcome != RunOutcome::kCosted) {
    cost.baseline_outcome = baseline->outcome;
    cost.baseline_failure = baseline->failure;
    cost.baseline_missing = baseline->missing;
    return;
  }
  cost.baseline_r13 = baseline->r13;
  const double saving = double(baseline->r13) - double(r13);
  if (!has_traffic) {
    store_savings(saving, NAN, NAN, NAN, cost);
    return;
  }
  // The baseline's own length and traffic where it gives them, else the section's.
  const double length = double(row.length);
  const double base_length = std::isnan(baseline->length) ? length : double(baseline->length);
  const double base_traffic =
      std::isnan(baseline->traffic) ? double(traffic) : double(baseline->traffic);
  const double baseline_annual_cost =
      double(baseline->r13) / 1000 * (base_length * base_traffic * kDaysAYear);
  // The rule of a half: 365 x (c0 - c1) x (T0 + T1) / 2, c the cost of one trip over the
  // section in each state; written so that with one length and one traffic it is
  // saving / 1000 x vehicle-km exactly.
  const double mean_traffic = (base_traffic + double(traffic)) / 2;
  const double annual_saving =
      double(float(saving)) / 1000 * (length * mean_traffic * kDaysAYear) +
      double(baseline->r13) / 1000 * ((base_length - length) * mean_traffic * kDaysAYear);
  // The present value of the saving as it is stored.
  const double pv_saving =
      pv_factor && fits_float(annual_saving) ? double(float(annual_saving)) * *pv_factor : NAN;
  store_savings(saving, baseline_annual_cost, annual_saving, pv_saving, cost);
}

// What cost_section_block keeps from one block to the next, so that a warm block allocates
// nothing: one for each thread, found once a call (see BlockRows).
struct BlockRuns {
  std::vector<InputVector> inputs;
  std::vector<ResultVector> results;
  std::vector<int> failures;
  std::vector<size_t> model_runs;
};

[[gnu::noinline]] BlockRuns& block_runs() {
  thread_local BlockRuns kept;
  return kept;
}

}  // namespace

void cost_section_run(const SectionColumns& columns, const SectionRow& row,
                      const SectionVehicle& vehicle, size_t vehicle_index,
                      std::optional<double> pv_factor, const BaselineCost* baseline,
                      SectionCost& cost) {
  InputVector inputs;
  if (!prepare_run(columns, row, vehicle, cost, inputs)) return;
  ResultVector results;
  int failure = 0;
  try {
    run_cost_model(inputs, results);
  } catch (const Failure& e) {
    failure = e.code();
  }
  finish_run(columns, row, vehicle_index, pv_factor, baseline, failure, results, cost);
}

void cost_section_block(const SectionColumns& columns, std::span<const SectionRow> rows,
                        std::span<const SectionVehicle> vehicles, std::optional<double> pv_factor,
                        std::span<const BaselineCost* const> baselines,
                        std::span<SectionCost> costs) {
  BlockRuns& kept = block_runs();
  std::vector<InputVector>& inputs = kept.inputs;
  std::vector<ResultVector>& results = kept.results;
  std::vector<int>& failures = kept.failures;
  std::vector<size_t>& model_runs = kept.model_runs;  // the place in `costs` of each model run
  const size_t vehicle_count = vehicles.size();
  inputs.resize(costs.size());
  model_runs.clear();
  for (size_t run = 0; run < costs.size(); ++run) {
    if (prepare_run(columns, rows[run / vehicle_count], vehicles[run % vehicle_count], costs[run],
                    inputs[model_runs.size()])) {
      model_runs.push_back(run);
    }
  }
  const size_t count = model_runs.size();
  // Fresh results, as a run of its own starts from.
  results.assign(count, ResultVector{});
  failures.resize(count);
  cost_batch(std::span(inputs).first(count), results, failures);
  for (size_t k = 0; k < count; ++k) {
    const size_t run = model_runs[k];
    finish_run(columns, rows[run / vehicle_count], run % vehicle_count, pv_factor,
               baselines.empty() ? nullptr : baselines[run], failures[k], results[k], costs[run]);
  }
}

BlockRows& block_rows() {
  thread_local BlockRows kept;
  return kept;
}

BaselineCost baseline_of(const SectionColumns& columns, const SectionRow& row, size_t vehicle,
                         const SectionCost& cost) {
  // An annual cost beyond single precision fails the baseline's own line, not its R(13):
  // the savings against it find their own overflow.
  const bool costed = cost.outcome == RunOutcome::kCosted || cost.overflow != nullptr;
  BaselineCost base{costed ? RunOutcome::kCosted : cost.outcome, cost.failure, cost.missing,
                    costed ? cost.r(13) : NAN};
  if (columns.length_column >= 0) base.length = row.length;
  if (vehicle < row.traffic.size() && row.traffic[vehicle] >= 0) {
    base.traffic = row.traffic[vehicle];
  }
  return base;
}

std::string section_error(const SectionCost& cost) {
  if (cost.overflow != nullptr) return overflow_error(cost.overflow);
  if (cost.outcome != RunOutcome::kCosted)
    return outcome_text(cost.outcome, cost.failure, cost.missing);
  if (cost.baseline_outcome != RunOutcome::kCosted) {
    return "Baseline: " +
           outcome_text(cost.baseline_outcome, cost.baseline_failure, cost.baseline_missing);
  }
  return {};
}

bool fits_float(double value) {
  return std::fabs(value) <= double(std::numeric_limits<float>::max());
}

std::string overflow_error(std::string_view column) {
  return std::string(column) + ": " + failure_summary(failure_code::kOverflow);
}

}  // namespace gux
