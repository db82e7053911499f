// The output plan of a network job: its columns in order, each with the name scripts go by
// and its heading, what it holds and where the value comes from; and the lines written by
// it, csv or JSON lines. gux-calc writes the lines; Python builds its frames from the same
// columns.
#pragma once

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "core/labels.h"
#include "network/section_costing.h"
#include "network/sections_csv.h"
#include "network/sections_options.h"

namespace gux {

// What a column holds, which decides its type in a frame.
enum class PlanValue {
  kId,       // the section's id, as given
  kKeep,     // an attribute column of the sections, as given
  kVehicle,  // the vehicle's name
  kResult,   // a result R(i), single precision
  kRate,     // a cost per 1000 vehicle-km beside the results, single precision
  kMoney,    // a cost or saving a year, single precision as computed
  kError,    // why the run gave no values; empty when it did
};

struct PlanColumn {
  std::string name;     // "id", "R13", "annual_cost": the same in every language
  std::string heading;  // the csv heading asked for: the name, or "R(13) Total cost ..."
  PlanValue value;
  int result = 0;                       // for kResult
  float SectionCost::*field = nullptr;  // for kRate and kMoney
  int keep = -1;                        // for kKeep: the place in the row's kept cells
  std::string json_key = {};            // the name as a JSON string, escaped once
};

struct SectionsPlan {
  SectionsFormat format = SectionsFormat::kCsv;
  std::vector<PlanColumn> columns;
  // What the costing computes beside the results, from the columns and the options.
  bool annual_cost = false;    // the sections have a length and a traffic
  bool baseline = false;       // baseline_R13 and saving
  bool annual_saving = false;  // a baseline and traffic
  bool pv_saving = false;      // a baseline, traffic and a discount rate
  double pv_factor = 0;        // present_value_factor of the options

  const PlanColumn* find(const std::string& name) const;
  // The factor the costing takes, when the plan has a present value.
  std::optional<double> pv() const { return pv_saving ? std::optional(pv_factor) : std::nullopt; }
};

// The sum over t = 1..years of (1 + growth)^(t-1) / (1 + rate)^t: what one year's saving
// in the first year is worth today, with the traffic growing and the money discounted.
double present_value_factor(double rate, int years, double growth);

// The plan of `options` (checked) for sections of `columns`; `labels`, when given, head
// the results. A SectionsInputError (line 1) when the columns lack what the options need:
// the totals a length and every vehicle's traffic, a baseline an id, a present value a
// length and a traffic.
SectionsPlan plan_sections(const SectionColumns& columns, const SectionsOptions& options,
                           const LabelTables* labels);

// The value of a number column for a run, NaN where the run gives none: the project's own
// values when it was costed, the baseline's and the savings only when both were. Inline:
// it is asked for every value of every line.
inline float plan_value(const PlanColumn& column, const SectionCost& cost) {
  if (cost.outcome != RunOutcome::kCosted) return NAN;
  if (column.value == PlanValue::kResult) return cost.r(column.result);
  if (column.field == &SectionCost::annual_cost || cost.ok()) return cost.*column.field;
  return NAN;
}

// The csv header line and its CR LF; empty for JSON lines, which name every value.
std::string sections_header(const SectionsPlan& plan);

// Appends the output line of `cost`, the run of `row` for the vehicle `vehicle_name`, to
// `out`: a run that is not ok() gets its reason in the error column and no values.
void append_section_line(const SectionsPlan& plan, const SectionRow& row,
                         const std::string& vehicle_name, const SectionCost& cost,
                         std::string& out);

}  // namespace gux
