#include "network/section_costing.h"

#include <algorithm>
#include <bitset>
#include <charconv>
#include <cmath>
#include <numeric>

#include "core/entry_follow_ups.h"
#include "core/failure_messages.h"
#include "core/json_writer.h"
#include "core/number_format.h"
#include "model/cost_model.h"
#include "platform/failure.h"

namespace gux {

namespace {

constexpr const char* kIncompleteNote =
    "Note: The vehicle operating costs cannot be computed until all input pages are filled.";
constexpr const char* kSpeedNote =
    "Note: If you want to set the vehicle speed (Page 9, Item 4), make sure that the vehicle "
    "speed (Page 9, Item 5) you adopt is greater that zero.";

constexpr double kDaysAYear = 365;

bool sets(std::span<const int> inputs, int i) {
  return std::find(inputs.begin(), inputs.end(), i) != inputs.end();
}

// The shortest text that reads back to the same float.
void append_value(std::string& out, float value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

// A csv text cell: in quotes, its quotes doubled; written straight into the line.
void append_csv_text(std::string& out, std::string_view text) {
  out += '"';
  for (size_t at = 0;;) {
    const size_t quote = text.find('"', at);
    out.append(
        text.substr(at, quote == std::string_view::npos ? std::string_view::npos : quote + 1 - at));
    if (quote == std::string_view::npos) break;
    out += '"';
    at = quote + 1;
  }
  out += '"';
}

// The csv form of a value: empty when there is none.
void append_csv_value(std::string& out, float value) {
  out += ',';
  if (std::isfinite(value)) append_value(out, value);
}

std::string outcome_text(RunOutcome outcome, int failure) {
  switch (outcome) {
    case RunOutcome::kCosted:
      return {};
    case RunOutcome::kIncomplete:
      return kIncompleteNote;
    case RunOutcome::kSpeedMissing:
      return kSpeedNote;
    case RunOutcome::kFailed:
      break;
  }
  return failure_summary(failure);
}

// The columns after the results, with the values of a run (NaN where there is none).
struct ExtraColumn {
  const char* name;
  float SectionCost::*value;
};
constexpr ExtraColumn kAnnualCost{"annual_cost", &SectionCost::annual_cost};
constexpr ExtraColumn kBaseline{"baseline_R13", &SectionCost::baseline_r13};
constexpr ExtraColumn kSaving{"saving", &SectionCost::saving};
constexpr ExtraColumn kAnnualSaving{"annual_saving", &SectionCost::annual_saving};
constexpr ExtraColumn kPvSaving{"pv_saving", &SectionCost::pv_saving};

template <typename Each>
void for_each_extra(const SectionsOutput& output, Each&& each) {
  if (output.annual_cost) each(kAnnualCost);
  if (output.baseline) {
    each(kBaseline);
    each(kSaving);
  }
  if (output.annual_saving) each(kAnnualSaving);
  if (output.pv_saving) each(kPvSaving);
}

}  // namespace

std::vector<int> default_section_results() {
  std::vector<int> results(13);
  std::iota(results.begin(), results.end(), 12);
  return results;
}

double present_value_factor(double rate, int years, double growth) {
  double factor = 0;
  double grown = 1;     // (1 + growth)^(t-1)
  double discount = 1;  // (1 + rate)^t
  for (int t = 1; t <= years; ++t) {
    discount *= 1 + rate;
    factor += grown / discount;
    grown *= 1 + growth;
  }
  return factor;
}

void apply_section_inputs(DataSet& data, std::span<const int> inputs,
                          std::span<const float> values) {
  // Which cells change the vehicle file's value, judged before any is set.
  std::bitset<kInputCount + 1> changed;
  for (size_t k = 0; k < inputs.size(); ++k) changed[inputs[k]] = values[k] != data.v(inputs[k]);
  const auto set_cells = [&] {
    for (size_t k = 0; k < inputs.size(); ++k) data.v(inputs[k]) = values[k];
  };
  set_cells();
  if (sets(inputs, 13)) data.chosen_class = data.v(13);
  // Each follow-up reads the row's whole road, so their order does not matter.
  for (const int i : inputs) {
    if (changed[i]) follow_up_change(data, i);
  }
  // What a follow-up derived never stands over a cell the row gives.
  set_cells();
}

void cost_section_run(const SectionColumns& columns, const SectionRow& row,
                      const SectionVehicle& vehicle, size_t vehicle_index,
                      const SectionsOutput& output, const BaselineCost* baseline,
                      SectionCost& cost) {
  cost = SectionCost{};
  DataSet data;
  data.v = vehicle.data.v;
  data.chosen_class = vehicle.data.chosen_class;
  apply_section_inputs(data, columns.inputs, row.values);
  if (!inputs_complete(data)) {
    cost.outcome = RunOutcome::kIncomplete;
    return;
  }
  if (fixed_speed_missing(data.v)) {
    cost.outcome = RunOutcome::kSpeedMissing;
    return;
  }
  try {
    run_cost_model(data.v, data.r);
  } catch (const Failure& failure) {
    cost.outcome = RunOutcome::kFailed;
    cost.failure = failure.code();
    return;
  }
  cost.r = data.r;
  if (baseline != nullptr && baseline->outcome != RunOutcome::kCosted) {
    cost.baseline_outcome = baseline->outcome;
    cost.baseline_failure = baseline->failure;
    return;
  }

  const float r13 = cost.r(13);
  const float traffic = vehicle_index < row.traffic.size() ? row.traffic[vehicle_index] : -1.0f;
  const bool has_traffic = columns.length_column >= 0 && traffic >= 0;
  // Each value is computed in double and stored in single precision, as the model's are.
  if (has_traffic) {
    cost.vehicle_km = double(row.length) * double(traffic) * kDaysAYear;
    cost.annual_cost = float(double(r13) / 1000 * cost.vehicle_km);
  }
  if (baseline != nullptr) {
    cost.baseline_r13 = baseline->r13;
    cost.saving = float(double(baseline->r13) - double(r13));
    if (has_traffic) {
      cost.annual_saving = float(double(cost.saving) / 1000 * cost.vehicle_km);
      if (output.pv_saving) cost.pv_saving = float(double(cost.annual_saving) * output.pv_factor);
    }
  }
}

std::string section_error(const SectionCost& cost) {
  if (cost.outcome != RunOutcome::kCosted) return outcome_text(cost.outcome, cost.failure);
  if (cost.baseline_outcome != RunOutcome::kCosted) {
    return "Baseline: " + outcome_text(cost.baseline_outcome, cost.baseline_failure);
  }
  return {};
}

std::string sections_header(const SectionsOutput& output) {
  if (output.format == SectionsFormat::kJsonLines) return {};
  std::string out = "\"id\",\"vehicle\"";
  for (const std::string& heading : output.headers) out += "," + csv_string(heading);
  for_each_extra(output, [&out](const ExtraColumn& column) {
    out += ",\"";
    out += column.name;
    out += '"';
  });
  out += ",\"error\"\r\n";
  return out;
}

void append_section_line(const SectionsOutput& output, const SectionRow& row,
                         const SectionVehicle& vehicle, const SectionCost& cost, std::string& out) {
  const bool ok = cost.ok();
  const std::string error = ok ? std::string() : section_error(cost);
  if (output.format == SectionsFormat::kJsonLines) {
    // The id and vehicle name are written as they are when they are UTF-8.
    JsonWriter json(out);
    json.begin_object().key("id").utf8_string(row.id).key("vehicle").utf8_string(vehicle.name);
    for (size_t k = 0; k < output.results.size(); ++k) {
      json.key(output.headers[k]).number(ok ? cost.r(output.results[k]) : NAN);
    }
    for_each_extra(output, [&](const ExtraColumn& column) {
      json.key(column.name).number(ok ? cost.*column.value : NAN);
    });
    json.key("error");
    if (error.empty()) {
      json.null();
    } else {
      json.utf8_string(error);
    }
    json.end_object().end_line();
    return;
  }
  append_csv_text(out, row.id);
  out += ',';
  append_csv_text(out, vehicle.name);
  for (const int i : output.results) {
    out += ',';
    if (ok) append_value(out, cost.r(i));
  }
  for_each_extra(output, [&](const ExtraColumn& column) {
    append_csv_value(out, ok ? cost.*column.value : NAN);
  });
  out += ',';
  if (!error.empty()) append_csv_text(out, error);
  out += "\r\n";
}

bool cost_section(const SectionColumns& columns, const SectionRow& row,
                  const SectionVehicle& vehicle, const SectionsOutput& output, std::string& out) {
  SectionCost cost;
  cost_section_run(columns, row, vehicle, 0, output, nullptr, cost);
  append_section_line(output, row, vehicle, cost, out);
  return cost.ok();
}

}  // namespace gux
