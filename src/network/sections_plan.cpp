/*
 * Lays out the output of a job as one ordered list of columns, then writes each run by walking
 * that list. plan_sections must come first: it refuses columns that cannot serve the options, and
 * settles which costs and savings appear. The header and the lines then follow the same list, so a
 * heading and its cells stay aligned. Numbers in both formats come from plan_value, and the csv
 * path writes into room measured beforehand.
 */
#include "network/sections_plan.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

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
    // Each run is copied up to and including the quote found, and the line after the loop's exit
    // adds the second one: a"b becomes "a""b".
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

// Splits the columns between plan_value and text_of. append_csv_line asks it both when measuring
// and when writing, so the room reserved matches the kind of cell written.
bool is_number(PlanValue value) {
  return value == PlanValue::kResult || value == PlanValue::kRate || value == PlanValue::kMoney;
}

// The most a float takes as to_chars writes it ("-1.17549435e-38"), and its comma.
constexpr size_t kNumberCell = 16;

// A csv text cell at `p`, which has room for twice its size and two: in quotes, its quotes
// doubled. Where it ends.
char* put_csv_text(char* p, std::string_view text) {
  *p++ = '"';
  for (;;) {
    const size_t quote = text.find('"');
    const size_t run = quote == std::string_view::npos ? text.size() : quote + 1;
    // An empty text may have a null data pointer, which memcpy must not be given even for zero
    // bytes.
    if (run > 0) std::memcpy(p, text.data(), run);
    p += run;
    if (quote == std::string_view::npos) break;
    *p++ = '"';
    text.remove_prefix(run);
  }
  *p++ = '"';
  return p;
}

// Appends the csv line of a run: into room made for its most at once, so that no cell is
// appended by itself; the numbers as the shortest text that reads back to the same float.
void append_csv_line(const SectionsPlan& plan, const SectionRow& row,
                     const std::string& vehicle_name, const SectionCost& cost,
                     const std::string& error, std::string& out) {
  // The default branch stands for kError, so this is to be called for text columns only; a number
  // column would get the error's text. The views point into the arguments, so nothing is copied
  // here.
  const auto text_of = [&](const PlanColumn& column) -> std::string_view {
    switch (column.value) {
      case PlanValue::kId:
        return row.id;
      case PlanValue::kKeep:
        return row.kept[size_t(column.keep)];
      case PlanValue::kVehicle:
        return vehicle_name;
      default:
        return error;
    }
  };
  size_t most = 2;  // the line end
  for (const PlanColumn& column : plan.columns) {
    // A text cell takes at most every character doubled, two quotes and a comma: a"b has 3
    // characters, so 9 bytes are reserved and at most 7 used.
    most += is_number(column.value) ? kNumberCell : 2 * text_of(column).size() + 3;
  }
  const size_t at = out.size();
  out.resize(at + most);
  // Taken after the resize, which may move the buffer.
  char* p = out.data() + at;
  char* const end = out.data() + out.size();
  bool first = true;
  for (const PlanColumn& column : plan.columns) {
    if (!first) *p++ = ',';
    first = false;
    if (is_number(column.value)) {
      const float value = plan_value(column, cost);
      // A value that is not finite leaves the cell empty, with only its comma. The result's error
      // code is not looked at because kNumberCell bytes were reserved for this cell.
      if (std::isfinite(value)) p = std::to_chars(p, end, value).ptr;
    } else if (column.value != PlanValue::kError || !error.empty()) {
      // A run without an error leaves this cell bare, while an empty id or kept cell is still
      // written as a pair of quotes.
      p = put_csv_text(p, text_of(column));
    }
  }
  *p++ = '\r';
  *p++ = '\n';
  // Gives back the room not used, so that the next line starts right after this line end.
  out.resize(size_t(p - out.data()));
}

}  // namespace

// Matches the script name, not the heading. The pointer is into `columns` and holds only until
// that vector changes; null when no column has the name.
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
    // Growth is applied after the year is added, so the first year counts ungrown. With rate 0.08,
    // growth 0.02 and 2 years: 1/1.08 + 1.02/1.1664 = 0.9259 + 0.8745 = 1.8004. Zero years give 0.
    grown *= 1 + growth;
  }
  return factor;
}

SectionsPlan plan_sections(const SectionColumns& columns, const SectionsOptions& options,
                           const LabelTables* labels) {
  // A negative index marks a column the header lacks. With no traffic columns listed at all,
  // all_of is true and the length alone decides.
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
  // Each flag builds on the one before, so a discount rate without a baseline adds no column.
  // pv_saving also guards the reading of the optional rate below.
  plan.annual_saving = plan.baseline && plan.annual_cost;
  plan.pv_saving = plan.annual_saving && options.present_value();
  plan.pv_factor = plan.pv_saving
                       ? present_value_factor(*options.discount_rate, options.whole_years(),
                                              options.traffic_growth.value_or(0))
                       : 0;

  plan.columns.push_back(text_column("id", PlanValue::kId));
  for (size_t k = 0; k < options.keep.size(); ++k) {
    // keep_columns runs parallel to options.keep, and at() throws if it is shorter. The place k,
    // not the file's column index, is what later picks the cell out of row.kept.
    const int at = columns.keep_columns.at(k);
    plan.columns.push_back({columns.names[size_t(at)], columns.names[size_t(at)], PlanValue::kKeep,
                            0, nullptr, int(k)});
  }
  plan.columns.push_back(text_column("vehicle", PlanValue::kVehicle));
  for (const int i : options.results) {
    const std::string name = result_name(i);
    // Labels change the heading alone; the name stays the same, so find and the JSON keys do not
    // depend on them.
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
  // Done once all columns are in place, since a column added later would have an empty key. Lines
  // then reuse the escaped key instead of making it for each run.
  for (PlanColumn& column : plan.columns) column.json_key = json_name(column.name);
  return plan;
}

std::string sections_header(const SectionsPlan& plan) {
  if (plan.format == SectionsFormat::kJsonLines) return {};
  std::string out;
  for (const PlanColumn& column : plan.columns) {
    // Even an empty heading writes its two quotes, so `out` is empty only before the first column.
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
          // A run that succeeded still has the error key, with null, so each line carries the same
          // keys.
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
  append_csv_line(plan, row, vehicle_name, cost, error, out);
}

}  // namespace gux
