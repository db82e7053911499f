// Costing one road section for one vehicle: the section's inputs set over the vehicle's
// data set with the follow-ups of value entry, the model run, and what the section's
// traffic and a baseline make of the total cost. It takes a row from either source (the
// file reader, column arrays) and gives numbers; sections_plan.h writes them.
#pragma once

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/data_set.h"
#include "network/sections_csv.h"

namespace gux {

// A vehicle file as Load leaves it, and the name it was given by.
struct SectionVehicle {
  std::string name;
  DataSet data;
};

// Sets `values` (one per index of `inputs`, each index once) over `data`, the vehicle
// file, as value entry would: the follow-ups run for each input whose value differs from the
// file's, then every cell is set again, so a value the section gives is never replaced by a derived
// one. A V(13) that the section sets chooses the class too, as Load does.
void apply_section_inputs(DataSet& data, std::span<const int> inputs,
                          std::span<const float> values);

// How a run ended: costed, refused as Compute refuses (the notes), or failed in the model.
enum class RunOutcome : signed char { kCosted, kIncomplete, kSpeedMissing, kFailed };

// The baseline of one section for one vehicle: its total cost, or why there is none; and
// its own length and traffic, where the baseline gives them (NaN where not: the section's
// stand for both states).
struct BaselineCost {
  RunOutcome outcome = RunOutcome::kIncomplete;
  int failure = 0;       // the code, for kFailed
  unsigned missing = 0;  // for kIncomplete: the inputs that are zero (see section_error)
  float r13 = NAN;
  float length = NAN;
  float traffic = NAN;
};

// One section costed for one vehicle. Values that the run does not give are NaN.
struct SectionCost {
  RunOutcome outcome = RunOutcome::kCosted;
  int failure = 0;       // the code, for kFailed
  unsigned missing = 0;  // for kIncomplete: bits of V4, V13, V52, V53, V55, V63
  // The baseline's outcome: a run costed against a baseline that was not is not ok().
  RunOutcome baseline_outcome = RunOutcome::kCosted;
  int baseline_failure = 0;
  unsigned baseline_missing = 0;
  ResultVector r;
  float annual_cost = NAN;  // R(13) / 1000 x length x AADT x 365
  float baseline_r13 = NAN;
  float saving = NAN;                // baseline R(13) - R(13), per 1000 vehicle-km
  float baseline_annual_cost = NAN;  // the baseline's, with its own length and traffic
  float annual_saving = NAN;         // with the rule of a half (see cost_section_run)
  float pv_saving = NAN;             // annual_saving x the present value factor
  double vehicle_km = NAN;           // length x AADT x 365, when the section has both
  // The column whose value is beyond single precision: annual_cost fails the run (kFailed,
  // overflow), a saving or its present value only the savings.
  const char* overflow = nullptr;

  bool ok() const {
    return outcome == RunOutcome::kCosted && baseline_outcome == RunOutcome::kCosted &&
           overflow == nullptr;
  }
};

// Costs `row` for `vehicle`, the `vehicle_index`-th of the job (its traffic in the row),
// against `baseline` when the job has one; the present value of the saving with
// `pv_factor` (present_value_factor) when it is given. One run through the scalar model:
// the reference that cost_section_block's runs equal.
void cost_section_run(const SectionColumns& columns, const SectionRow& row,
                      const SectionVehicle& vehicle, size_t vehicle_index,
                      std::optional<double> pv_factor, const BaselineCost* baseline,
                      SectionCost& cost);

// Costs every run of a block of `rows`, each for every vehicle of `vehicles`, as
// cost_section_run does one: costs[r x vehicles + v] for the r-th row and the v-th vehicle,
// against baselines[r x vehicles + v] when `baselines` is not empty (an entry may be
// nullptr). The runs Compute does not refuse go to the model together (cost_batch).
void cost_section_block(const SectionColumns& columns, std::span<const SectionRow> rows,
                        std::span<const SectionVehicle> vehicles, std::optional<double> pv_factor,
                        std::span<const BaselineCost* const> baselines,
                        std::span<SectionCost> costs);

// The rows a caller costs at once: runs enough to fill the model's lanes many times, few
// enough that a block's costs stay in cache.
inline constexpr size_t kBlockRows = 64;

// What cost_section_rows keeps from one block to the next, one for each thread. Found by a
// call of its own, once a call: in a shared library (the Python module) each use of a
// thread_local would be a call to find it.
struct BlockRows {
  std::vector<SectionRow> rows = std::vector<SectionRow>(kBlockRows);
  std::vector<size_t> row_of;
  std::vector<const BaselineCost*> baselines;
  std::vector<SectionCost> costs;
};
BlockRows& block_rows();

// Costs `count` rows, kBlockRows at a time, for every vehicle: read(k, row, baselines)
// fills the k-th row and its runs' baselines (one per vehicle, nullptr unless it sets
// them) and returns false for a row not to cost; then each(k, row, costs), in the order of
// k, gets the costs of its runs, one per vehicle.
template <class Read, class Each>
void cost_section_rows(const SectionColumns& columns, size_t count,
                       std::span<const SectionVehicle> vehicles, std::optional<double> pv_factor,
                       Read&& read, Each&& each) {
  BlockRows& kept = block_rows();
  std::vector<SectionRow>& rows = kept.rows;
  std::vector<size_t>& row_of = kept.row_of;  // the k of each row of the block
  std::vector<const BaselineCost*>& baselines = kept.baselines;
  std::vector<SectionCost>& costs = kept.costs;
  const size_t vehicle_count = vehicles.size();
  for (size_t next = 0; next < count;) {
    row_of.clear();
    baselines.assign(kBlockRows * vehicle_count, nullptr);
    for (; next < count && row_of.size() < kBlockRows; ++next) {
      const std::span<const BaselineCost*> row_baselines =
          std::span(baselines).subspan(row_of.size() * vehicle_count, vehicle_count);
      if (read(next, rows[row_of.size()], row_baselines)) {
        row_of.push_back(next);
      } else {
        std::fill(row_baselines.begin(), row_baselines.end(), nullptr);
      }
    }
    const size_t block = row_of.size();
    costs.resize(block * vehicle_count);
    cost_section_block(columns, std::span(rows).first(block), vehicles, pv_factor,
                       std::span(baselines).first(block * vehicle_count), costs);
    for (size_t r = 0; r < block; ++r) {
      each(row_of[r], rows[r],
           std::span<const SectionCost>(costs).subspan(r * vehicle_count, vehicle_count));
    }
    for (SectionRow& row : std::span(rows).first(block)) row.release_long_cells();
  }
}

// The baseline's part of `cost`, the run of the baseline's `row` for the `vehicle`-th
// vehicle: its total cost, or why there is none, and its own length and traffic where its
// columns give them.
BaselineCost baseline_of(const SectionColumns& columns, const SectionRow& row, size_t vehicle,
                         const SectionCost& cost);

// Sets the outcome of `cost` as Compute refuses `data` (incomplete inputs, a fixed speed
// without a speed), and the inputs that are missing; leaves it as it is when Compute runs.
void refuse_as_compute(const DataSet& data, SectionCost& cost);

// The words of the error column for a run that is not ok(); empty for one that is.
std::string section_error(const SectionCost& cost);

// Whether a value computed in double can be stored in single precision, in which every
// value is written.
bool fits_float(double value);

// The error column's words for a `column` whose value is beyond single precision:
// "pv_saving: Error --> Overflow (error 6)".
std::string overflow_error(std::string_view column);

}  // namespace gux
