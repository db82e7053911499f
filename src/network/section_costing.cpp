#include "network/section_costing.h"

#include <algorithm>
#include <charconv>
#include <numeric>

#include "core/defaults_table.h"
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

bool sets(std::span<const int> inputs, int i) {
  return std::find(inputs.begin(), inputs.end(), i) != inputs.end();
}

// The shortest text that reads back to the same float.
void append_value(std::string& out, float value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

// Why Compute would not run this data set, or an empty text.
std::string refusal(const DataSet& data) {
  if (!inputs_complete(data)) return kIncompleteNote;
  if (fixed_speed_missing(data.v)) return kSpeedNote;
  return {};
}

void write_csv_line(std::string& out, const SectionRow& row, const SectionVehicle& vehicle,
                    const SectionsOutput& output, const ResultVector* r, const std::string& error) {
  out += csv_string(row.id);
  out += ',';
  out += csv_string(vehicle.name);
  for (const int i : output.results) {
    out += ',';
    if (r != nullptr) append_value(out, (*r)(i));
  }
  out += ',';
  if (!error.empty()) out += csv_string(error);
  out += "\r\n";
}

// The id and vehicle name are written as they are when they are UTF-8.
void write_json_line(std::string& out, const SectionRow& row, const SectionVehicle& vehicle,
                     const SectionsOutput& output, const ResultVector* r,
                     const std::string& error) {
  JsonWriter json(out);
  json.begin_object().key("id").utf8_string(row.id).key("vehicle").utf8_string(vehicle.name);
  for (size_t k = 0; k < output.results.size(); ++k) {
    json.key(output.headers[k]);
    if (r != nullptr) {
      json.number((*r)(output.results[k]));
    } else {
      json.null();
    }
  }
  json.key("error");
  if (error.empty()) {
    json.null();
  } else {
    json.utf8_string(error);
  }
  json.end_object().end_line();
}

}  // namespace

std::vector<int> default_section_results() {
  std::vector<int> results(13);
  std::iota(results.begin(), results.end(), 12);
  return results;
}

void apply_section_inputs(DataSet& data, std::span<const int> inputs,
                          std::span<const float> values) {
  for (size_t k = 0; k < inputs.size(); ++k) data.v(inputs[k]) = values[k];
  if (sets(inputs, 13)) data.chosen_class = data.v(13);
  const bool road_switch = sets(inputs, 3) || sets(inputs, 11);
  if (road_switch && data.chosen_class > 0 && data.chosen_class < 12) {
    road_dependent_refresh(data);
  }
  if (sets(inputs, 3) || sets(inputs, 8)) derive_superelevation(data.v);
  // The section's own superelevation stands over the derived one.
  for (size_t k = 0; k < inputs.size(); ++k) {
    if (inputs[k] == 9) data.v(9) = values[k];
  }
}

std::string sections_header(const SectionsOutput& output) {
  if (output.format == SectionsFormat::kJsonLines) return {};
  std::string out = "\"id\",\"vehicle\"";
  for (const std::string& heading : output.headers) out += "," + csv_string(heading);
  out += ",\"error\"\r\n";
  return out;
}

bool cost_section(const SectionColumns& columns, const SectionRow& row,
                  const SectionVehicle& vehicle, const SectionsOutput& output, std::string& out) {
  DataSet data;
  data.v = vehicle.data.v;
  data.chosen_class = vehicle.data.chosen_class;
  apply_section_inputs(data, columns.inputs, row.values);
  std::string error = refusal(data);
  if (error.empty()) {
    try {
      run_cost_model(data.v, data.r);
    } catch (const Failure& failure) {
      error = failure_summary(failure.code());
    }
  }
  const ResultVector* r = error.empty() ? &data.r : nullptr;
  if (output.format == SectionsFormat::kJsonLines) {
    write_json_line(out, row, vehicle, output, r, error);
  } else {
    write_csv_line(out, row, vehicle, output, r, error);
  }
  return error.empty();
}

}  // namespace gux
