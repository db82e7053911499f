#include "network/sections_plan.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <span>

#include "core/json_writer.h"
#include "core/number_format.h"
#include "core/script_names.h"

namespace gux {

namespace {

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

PlanColumn text_column(const char* name, PlanValue value) {
  return {name, name, value};
}

PlanColumn value_column(const char* name, PlanValue value, float SectionCost::*field) {
  return {name, name, value, 0, field};
}

bool is_number(PlanValue value) {
  return value == PlanValue::kResult || value == PlanValue::kRate || value == PlanValue::kMoney;
}

// The most a float takes as to_chars writes it ("-1.17549435e-38"), and its comma.
constexpr size_t kNumberCell = 16;

// Appends the numbers of `columns`, each after a comma (none before the first when
// `first`), as the shortest text that reads back to the same float: into room made for
// them at once, so that no cell is appended by itself.
void append_numbers(std::span<const PlanColumn> columns, const SectionCost& cost, bool first,
                    std::string& out) {
  const size_t at = out.size();
  out.resize(at + columns.size() * kNumberCell);
  char* p = out.data() + at;
  char* const end = out.data() + out.size();
  for (const PlanColumn& column : columns) {
    if (!first) *p++ = ',';
    first = false;
    const float value = plan_value(column, cost);
    if (std::isfinite(value)) p = std::to_chars(p, end, value).ptr;
  }
  out.resize(size_t(p - out.data()));
}

}  // namespace

const PlanColumn* SectionsPlan::find(const std::string& name) const {
  for (const PlanColumn& column : columns) {
    if (column.name == name) return &column;
  }
  return nullptr;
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

SectionsPlan plan_sections(const SectionColumns& columns, const SectionsOptions& options,
                           const LabelTables* labels) {
  const bool all_traffic =
      columns.length_column >= 0 &&
      std::all_of(columns.traffic_columns.begin(), columns.traffic_columns.end(),
                  [](int column) { return column >= 0; });
  if (options.totals && !all_traffic) {
    throw SectionsInputError(
        1, 0, "the totals need a length column and an aadt.NAME column for each vehicle");
  }
  if (options.present_value() && !columns.has_traffic()) {
    throw SectionsInputError(1, 0, "a present value needs a length column and an aadt.NAME column");
  }
  if (options.baseline && columns.id_column < 0) {
    throw SectionsInputError(1, 0, "a baseline needs an id column to match the sections by");
  }
  SectionsPlan plan;
  plan.format = options.format;
  plan.annual_cost = columns.has_traffic();
  plan.baseline = options.baseline;
  plan.annual_saving = plan.baseline && plan.annual_cost;
  plan.pv_saving = plan.annual_saving && options.present_value();
  plan.pv_factor = plan.pv_saving
                       ? present_value_factor(*options.discount_rate, options.whole_years(),
                                              options.traffic_growth.value_or(0))
                       : 0;

  plan.columns.push_back(text_column("id", PlanValue::kId));
  for (size_t k = 0; k < options.keep.size(); ++k) {
    const int at = columns.keep_columns.at(k);
    plan.columns.push_back({columns.names[size_t(at)], columns.names[size_t(at)], PlanValue::kKeep,
                            0, nullptr, int(k)});
  }
  plan.columns.push_back(text_column("vehicle", PlanValue::kVehicle));
  for (const int i : options.results) {
    const std::string name = result_name(i);
    plan.columns.push_back(
        {name, options.labels ? result_heading(i, labels) : name, PlanValue::kResult, i});
  }
  if (plan.annual_cost) {
    plan.columns.push_back(
        value_column("annual_cost", PlanValue::kMoney, &SectionCost::annual_cost));
  }
  if (plan.baseline) {
    plan.columns.push_back(
        value_column("baseline_R13", PlanValue::kRate, &SectionCost::baseline_r13));
    plan.columns.push_back(value_column("saving", PlanValue::kRate, &SectionCost::saving));
  }
  if (plan.annual_saving) {
    plan.columns.push_back(value_column("baseline_annual_cost", PlanValue::kMoney,
                                        &SectionCost::baseline_annual_cost));
    plan.columns.push_back(
        value_column("annual_saving", PlanValue::kMoney, &SectionCost::annual_saving));
  }
  if (plan.pv_saving) {
    plan.columns.push_back(value_column("pv_saving", PlanValue::kMoney, &SectionCost::pv_saving));
  }
  plan.columns.push_back(text_column("error", PlanValue::kError));
  for (PlanColumn& column : plan.columns) column.json_key = json_name(column.name);
  return plan;
}

std::string sections_header(const SectionsPlan& plan) {
  if (plan.format == SectionsFormat::kJsonLines) return {};
  std::string out;
  for (const PlanColumn& column : plan.columns) {
    if (!out.empty()) out += ',';
    append_csv_text(out, column.heading);
  }
  out += "\r\n";
  return out;
}

void append_section_line(const SectionsPlan& plan, const SectionRow& row,
                         const std::string& vehicle_name, const SectionCost& cost,
                         std::string& out) {
  const std::string error = section_error(cost);
  if (plan.format == SectionsFormat::kJsonLines) {
    // The texts are written as they are when they are UTF-8.
    JsonWriter json(out);
    json.begin_object();
    for (const PlanColumn& column : plan.columns) {
      json.json_key(column.json_key);
      switch (column.value) {
        case PlanValue::kId:
          json.utf8_string(row.id);
          break;
        case PlanValue::kKeep:
          json.utf8_string(row.kept[size_t(column.keep)]);
          break;
        case PlanValue::kVehicle:
          json.utf8_string(vehicle_name);
          break;
        case PlanValue::kError:
          if (error.empty()) {
            json.null();
          } else {
            json.utf8_string(error);
          }
          break;
        case PlanValue::kResult:
        case PlanValue::kRate:
        case PlanValue::kMoney:
          json.number(plan_value(column, cost));
          break;
      }
    }
    json.end_object().end_line();
    return;
  }
  const std::span<const PlanColumn> columns = plan.columns;
  for (size_t k = 0; k < columns.size(); ++k) {
    const PlanColumn& column = columns[k];
    if (is_number(column.value)) {
      // The run of number columns from here, written at once.
      size_t stop = k + 1;
      while (stop < columns.size() && is_number(columns[stop].value)) ++stop;
      append_numbers(columns.subspan(k, stop - k), cost, k == 0, out);
      k = stop - 1;
      continue;
    }
    if (k > 0) out += ',';
    switch (column.value) {
      case PlanValue::kId:
        append_csv_text(out, row.id);
        break;
      case PlanValue::kKeep:
        append_csv_text(out, row.kept[size_t(column.keep)]);
        break;
      case PlanValue::kVehicle:
        append_csv_text(out, vehicle_name);
        break;
      default:
        if (!error.empty()) append_csv_text(out, error);
        break;
    }
  }
  out += "\r\n";
}

}  // namespace gux
