/*
 * Reads the appraisal's own columns of a sections file into optional values, and turns those into
 * agency costs and a roughness progression. find_appraisal_columns maps the header to fields; for
 * each record, read_appraisal_record cuts the cells and read_appraisal_cells parses, checks and
 * stores them. The mapped columns hold indices into the header and the vehicle list, so later
 * calls must be given the same header and vehicle count. An unset value means the file lacks the
 * column, which set_over relies on.
 */
#include "network/appraisal_cells.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "network/sections_csv.h"
#include "network/sections_options.h"
#include "platform/name_case.h"

namespace gux {

namespace {

// The file's appraisal columns (appraisal_file_columns) in the order they come there.
constexpr AppraisalColumn::Field kFields[] = {
    AppraisalColumn::kCapital,   AppraisalColumn::kRoadMaintenance, AppraisalColumn::kResidual,
    AppraisalColumn::kIriGrowth, AppraisalColumn::kIriIncrease,     AppraisalColumn::kGrowth,
};

}  // namespace

// NaN would pass the `<` and `<=` tests, so the caller must rule it out first, as
// read_appraisal_cells does. An iri_growth of -0.5 is taken and -1 is refused.
const char* appraisal_value_refusal(AppraisalColumn::Field field, double value) {
  switch (field) {
    case AppraisalColumn::kCapital:
      return value < 0 ? "a capital cost is 0 or more." : nullptr;
    case AppraisalColumn::kRoadMaintenance:
      return value < 0 ? "a maintenance cost is 0 or more." : nullptr;
    case AppraisalColumn::kResidual:
      return value < 0 ? "a residual value is 0 or more." : nullptr;
    case AppraisalColumn::kIriGrowth:
      return value <= -1 ? "a roughness growth is above -1." : nullptr;
    case AppraisalColumn::kIriIncrease:
      return nullptr;
    case AppraisalColumn::kGrowth:
      return is_fraction(value) ? nullptr : "a traffic growth is a fraction: 0.02 for 2 %.";
  }
  return nullptr;
}

// kFields is indexed by the place in appraisal_file_columns, so both must have the same order and
// length. Columns come out in header order; if a name occurs twice, both are kept and the later
// cell overwrites the earlier one on reading.
std::vector<AppraisalColumn> find_appraisal_columns(std::span<const std::string> header,
                                                    std::span<const std::string> vehicle_names) {
  std::vector<AppraisalColumn> columns;
  const std::span<const SectionFileColumn> file = appraisal_file_columns();
  for (size_t k = 0; k < header.size(); ++k) {
    for (size_t f = 0; f < file.size(); ++f) {
      std::string_view vehicle;
      if (!names_file_column(file[f], header[k], &vehicle)) continue;
      if (kFields[f] != AppraisalColumn::kGrowth) {
        columns.push_back({kFields[f], -1, int(k)});
        continue;
      }
      for (size_t v = 0; v < vehicle_names.size(); ++v) {
        if (same_name_ignoring_case(vehicle, vehicle_names[v])) {
          columns.push_back({AppraisalColumn::kGrowth, int(v), int(k)});
        }
      }
    }
  }
  return columns;
}

// A value that is set wins even when it is 0: over a base capital of 500, an alternative's 0 gives
// 0, while an unset one leaves 500.
void AppraisalCells::set_over(const AppraisalCells& other) {
  const auto over = [](std::optional<double>& mine, const std::optional<double>& theirs) {
    if (theirs) mine = theirs;
  };
  over(capital, other.capital);
  over(road_maintenance, other.road_maintenance);
  over(residual, other.residual);
  over(iri_growth, other.iri_growth);
  over(iri_increase, other.iri_increase);
  // Only ever lengthens the list, so growths of vehicles beyond the other's list are kept.
  if (growth.size() < other.growth.size()) growth.resize(other.growth.size());
  for (size_t v = 0; v < other.growth.size(); ++v) over(growth[v], other.growth[v]);
}

AgencyCosts AppraisalCells::agency() const {
  return {capital.value_or(0), road_maintenance.value_or(0), residual.value_or(0)};
}

RoughnessProgression AppraisalCells::progression() const {
  return {iri_growth.value_or(0), iri_increase.value_or(0)};
}

// A growth column needs its place in `cells.growth` beforehand; nothing is resized here.
void set_appraisal_value(const AppraisalColumn& column, double value, AppraisalCells& cells) {
  switch (column.field) {
    case AppraisalColumn::kCapital:
      cells.capital = value;
      break;
    case AppraisalColumn::kRoadMaintenance:
      cells.road_maintenance = value;
      break;
    case AppraisalColumn::kResidual:
      cells.residual = value;
      break;
    case AppraisalColumn::kIriGrowth:
      cells.iri_growth = value;
      break;
    case AppraisalColumn::kIriIncrease:
      cells.iri_increase = value;
      break;
    case AppraisalColumn::kGrowth:
      cells.growth[size_t(column.vehicle)] = value;
      break;
  }
}

void read_appraisal_cells(std::span<const AppraisalColumn> columns,
                          std::span<const std::string> header,
                          std::span<const std::string_view> record_cells, long line,
                          size_t vehicles, AppraisalCells& cells) {
  // Clears what the previous record left, since callers may reuse `cells`. If a later cell is
  // refused, the values before it have already been stored.
  cells = AppraisalCells{};
  cells.growth.assign(vehicles, std::nullopt);
  for (const AppraisalColumn& column : columns) {
    const std::string_view text = without_blanks(record_cells[size_t(column.column)]);
    // An empty cell keeps this 0 and is stored as a set value, so in an alternative's file it
    // replaces the base's value; only a missing column leaves the base's in force.
    double value = 0;
    if (!text.empty()) {
      // std::from_chars does not accept a leading plus sign, so it is taken off first.
      const std::string_view digits = text[0] == '+' ? text.substr(1) : text;
      const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
      // The end test refuses trailing text such as "12abc", and the finite test is needed because
      // from_chars also reads "inf" and "nan".
      if (ec != std::errc() || end != digits.data() + digits.size() || !std::isfinite(value)) {
        throw SectionsInputError(line, column.column + 1,
                                 "\"" + std::string(text) + "\" is not a number",
                                 header[size_t(column.column)]);
      }
      if (value == 0) value = 0;  // a negative zero is plain zero
    }
    if (const char* why = appraisal_value_refusal(column.field, value)) {
      throw SectionsInputError(line, column.column + 1,
                               std::string(text) + " is out of range: " + why,
                               header[size_t(column.column)]);
    }
    set_appraisal_value(column, value, cells);
  }
}

// The views point into `record` or into `room.cells`, so they hold only until the record's text
// goes or the room is used again.
void read_appraisal_record(std::span<const AppraisalColumn> columns,
                           std::span<const std::string> header, std::string_view record, long line,
                           size_t vehicles, AppraisalCells& cells, AppraisalRecordRoom& room) {
  room.views.clear();
  if (std::memchr(record.data(), '"', record.size()) == nullptr) {
    // No quote: the cells are the text between the commas, as split_cells would give them.
    size_t begin = 0;
    // Cuts "7,,3" into "7", "" and "3".
    for (size_t comma = record.find(','); comma != std::string_view::npos;
         comma = record.find(',', begin)) {
      room.views.push_back(record.substr(begin, comma - begin));
      begin = comma + 1;
    }
    // The text after the last comma is a cell too, even when empty: "a,b," has three cells.
    room.views.push_back(record.substr(begin));
  }
  // A record with a quote arrives here with no views at all, so it fails this test against a
  // header with columns and takes the same path as a wrong count.
  if (room.views.size() != header.size()) {
    split_cells(record, line, room.cells);
    // room.cells owns the split text, so it must not change while the views are being read.
    room.views.assign(room.cells.begin(), room.cells.end());
  }
  read_appraisal_cells(columns, header, room.views, line, vehicles, cells);
}

}  // namespace gux
