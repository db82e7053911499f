// Costing one road section for one vehicle: the section's inputs set over the vehicle's
// data set with the follow-ups of value entry, the model run, what the section's traffic
// and a baseline make of the total cost, and the output line.
//
// The costing itself (cost_section_run) takes a parsed row and gives numbers, so that
// callers holding their sections in memory use it as the csv run does.
#pragma once

#include <cmath>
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

enum class SectionsFormat { kCsv, kJsonLines };

// The columns a run writes.
struct SectionsOutput {
  SectionsFormat format = SectionsFormat::kCsv;
  std::vector<int> results;          // the result indices written, in order
  std::vector<std::string> headers;  // one heading per result ("R(12) Speed ..."), UTF-8
  // After the results, in this order, each when it is asked for:
  bool annual_cost = false;    // the file has a length and a traffic column
  bool baseline = false;       // baseline_R13 and saving
  bool annual_saving = false;  // a baseline and traffic
  bool pv_saving = false;      // a baseline, traffic and a discount rate
  double pv_factor = 0;        // present_value_factor of the discount rate and years
};

// The default results: the speed R(12), the total R(13) and the components R(14) to R(24).
std::vector<int> default_section_results();

// The sum over t = 1..years of (1 + growth)^(t-1) / (1 + rate)^t: what one year's saving
// in the first year is worth today, with the traffic growing and the money discounted.
double present_value_factor(double rate, int years, double growth);

// Sets `values` (one per index of `inputs`) over `data`, the vehicle file, as value entry
// would: the follow-ups run for each input whose value differs from the file's, then every
// cell is set again, so a value the section gives is never replaced by a derived one. A
// V(13) that the section sets chooses the class too, as Load does.
void apply_section_inputs(DataSet& data, std::span<const int> inputs,
                          std::span<const float> values);

// How a run ended: costed, refused as Compute refuses (the notes), or failed in the model.
enum class RunOutcome : signed char { kCosted, kIncomplete, kSpeedMissing, kFailed };

// The baseline of one section for one vehicle: its total cost, or why there is none.
struct BaselineCost {
  RunOutcome outcome = RunOutcome::kIncomplete;
  int failure = 0;  // the code, for kFailed
  float r13 = NAN;
};

// One section costed for one vehicle. Values that the run does not give are NaN.
struct SectionCost {
  RunOutcome outcome = RunOutcome::kCosted;
  int failure = 0;  // the code, for kFailed
  // The baseline's outcome: a run costed against a baseline that was not is not ok().
  RunOutcome baseline_outcome = RunOutcome::kCosted;
  int baseline_failure = 0;
  ResultVector r;
  float annual_cost = NAN;  // R(13) / 1000 x length x AADT x 365
  float baseline_r13 = NAN;
  float saving = NAN;         // baseline R(13) - R(13), per 1000 vehicle-km
  float annual_saving = NAN;  // saving / 1000 x length x AADT x 365
  float pv_saving = NAN;      // annual_saving x the present value factor
  double vehicle_km = NAN;    // length x AADT x 365, when the section has both

  bool ok() const {
    return outcome == RunOutcome::kCosted && baseline_outcome == RunOutcome::kCosted;
  }
};

// Costs `row` for `vehicle`, the `vehicle_index`-th of the run (its traffic in the row),
// against `baseline` when the run has one.
void cost_section_run(const SectionColumns& columns, const SectionRow& row,
                      const SectionVehicle& vehicle, size_t vehicle_index,
                      const SectionsOutput& output, const BaselineCost* baseline,
                      SectionCost& cost);

// The words of the error column for a run that is not ok(); empty for one that is.
std::string section_error(const SectionCost& cost);

// The csv header line (id, vehicle, the results' headings, the columns asked for, error)
// and its CR LF; empty for JSON lines, which carry their names in every line.
std::string sections_header(const SectionsOutput& output);

// Appends the output line of `cost` to `out`: a run that is not ok() gets its reason in
// the error column and no values.
void append_section_line(const SectionsOutput& output, const SectionRow& row,
                         const SectionVehicle& vehicle, const SectionCost& cost, std::string& out);

// Costs `row` for `vehicle` (no traffic, no baseline) and appends its output line to
// `out`; false when the line carries an error.
bool cost_section(const SectionColumns& columns, const SectionRow& row,
                  const SectionVehicle& vehicle, const SectionsOutput& output, std::string& out);

}  // namespace gux
