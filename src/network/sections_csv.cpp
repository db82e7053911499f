/*
 * Turns the header of a sections file into a SectionColumns layout, then reads each record against
 * that layout into a SectionRow. The header has to be parsed first, because a record's cells are
 * matched to their columns by position alone. A record is offered to the plain reader and, when
 * that returns false, is read cell by cell, where a refusal carries its line and column. The table
 * kFileColumns supplies the names the header is matched with and the lists given to callers. The
 * functions on vehicle names produce the NAME that aadt.NAME columns are compared with.
 */
#include "network/sections_csv.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "codec/data_file.h"
#include "core/input_ranges.h"
#include "core/number_reading.h"
#include "core/vectors.h"
#include "network/plain_section_row.h"
#include "platform/failure.h"
#include "platform/name_case.h"

namespace gux {

namespace {

constexpr int kFirstInput = 3;

// V3 to V108 (either case, no leading zero): the index; 0 for any other name.
int input_named(std::string_view name) {
  // The size test comes first so that name[1] exists. V0 and V012 both stop here.
  if (name.size() < 2 || (name[0] != 'V' && name[0] != 'v') || name[1] == '0') return 0;
  int index = 0;
  // The number must reach the end of the name, so V12x is refused. from_chars also takes a minus
  // sign, so V-5 parses as -5 and is turned away by the range test.
  const auto [end, ec] = std::from_chars(name.data() + 1, name.data() + name.size(), index);
  if (ec != std::errc() || end != name.data() + name.size()) return 0;
  return index >= kFirstInput && index <= kInputCount ? index : 0;
}

constexpr const char* kLengthRefusal = "a length is 0 km or more.";
constexpr const char* kTrafficRefusal = "a traffic is 0 vehicles a day or more.";

// Entries are picked by position below, so their order is part of the contract; the static
// assertions stop the build when the entries they name have moved.
constexpr SectionFileColumn kFileColumns[] = {
    {"id", "", "the section's name, any text, copied to its lines", NAN, "", "section"},
    {"length", "km", "the section's length", 0, kLengthRefusal, "section"},
    {"aadt.NAME", "vehicles/day",
     "the daily traffic of the vehicle file NAME (of a vehicle not costed: ignored, refused "
     "with --strict)",
     0, kTrafficRefusal, "section"},
    {"capital", "currency",
     "appraise: the works' cost of the state in year 0, 0 or more; ignored by sections", NAN, "",
     "appraisal"},
    {"road_maintenance", "currency/year",
     "appraise: the agency's cost in each year, 0 or more; ignored by sections", NAN, "",
     "appraisal"},
    {"residual", "currency",
     "appraise: the works' value left after the last year, 0 or more; ignored by sections", NAN, "",
     "appraisal"},
    {"iri_growth", "fraction/year",
     "appraise: the roughness's growth a year, above -1; ignored by sections", NAN, "",
     "appraisal"},
    {"iri_increase", "m/km/year", "appraise: the roughness's increase a year; ignored by sections",
     NAN, "", "appraisal"},
    {"growth.NAME", "fraction/year",
     "appraise: the traffic growth of the vehicle NAME, a fraction; ignored by sections", NAN, "",
     "appraisal"},
    {"COL", "", "a column named by --keep, copied unchanged after id; any other name is refused",
     NAN, "", "keep"},
};

// Where the job's own columns and the appraisal's are among them, in their fields' order.
constexpr const SectionFileColumn& kIdColumn = kFileColumns[0];
constexpr const SectionFileColumn& kLengthColumn = kFileColumns[1];
constexpr const SectionFileColumn& kTrafficColumn = kFileColumns[2];
static_assert(std::string_view(kIdColumn.name) == "id" &&
              std::string_view(kLengthColumn.name) == "length" &&
              std::string_view(kTrafficColumn.name) == "aadt.NAME");
// The appraisal's entries run from 3 to 3 + 6 - 1 = 8. A column inserted among them needs
// kAppraisalCount raised, or growth.NAME falls outside the span.
constexpr size_t kFirstAppraisal = 3;
constexpr size_t kAppraisalCount = 6;
static_assert(std::string_view(kFileColumns[kFirstAppraisal].name) == "capital" &&
              std::string_view(kFileColumns[kFirstAppraisal + kAppraisalCount - 1].name) ==
                  "growth.NAME");

// The columns of the appraisal over an analysis period, which costing the sections ignores.
bool is_appraisal_column(std::string_view name) {
  return std::ranges::any_of(appraisal_file_columns(), [&](const SectionFileColumn& column) {
    return names_file_column(column, name);
  });
}

// A cell's value as value entry reads it (read_typed_value). Short plain decimals, the
// usual cells, are read by from_chars directly, which rounds them alike; none of them is
// beyond single precision or too small for it.
float cell_value(std::string_view text) {
  constexpr size_t kPlainLimit = 24;
  // Text with an exponent letter, or longer than the limit, goes to read_typed_value, which keeps
  // this path to values from_chars can round without leaving float's range.
  if (text.size() <= kPlainLimit && text.find_first_of("EeDd") == std::string_view::npos) {
    std::string_view digits = text;
    // from_chars takes no leading plus, so +2.5 is handed over as 2.5.
    if (!digits.empty() && digits[0] == '+') digits.remove_prefix(1);
    float value = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // A partial read, such as one that stops at an unexpected character, is not an answer: the
    // whole text then goes to read_typed_value.
    if (ec == std::errc() && end == digits.data() + digits.size()) {
      return value == 0 ? 0.0f : value;  // a negative zero is stored as zero
    }
  }
  return read_typed_value(text);
}

}  // namespace

// With no vehicles named, traffic_columns is empty and the answer is false even when there is a
// length column.
bool SectionColumns::has_traffic() const {
  return length_column >= 0 &&
         std::any_of(traffic_columns.begin(), traffic_columns.end(), [](int c) { return c >= 0; });
}

// Each cell is tried against the kept names, the job's own names, the appraisal's and last the
// inputs, and the first match decides. Kept names come first, so a kept name equal to a job column
// would take that column away from the job; check_sections_options refuses such names through
// is_job_column.
SectionColumns parse_sections_header(const std::vector<std::string>& cells, long line,
                                     const std::vector<std::string>& vehicle_names,
                                     const HeaderRules& rules) {
  SectionColumns columns;
  columns.traffic_columns.assign(vehicle_names.size(), -1);
  columns.keep_columns.assign(rules.keep.size(), -1);
  for (size_t k = 0; k < cells.size(); ++k) {
    // Errors count columns from 1 while the layout stores k from 0: the third cell is kept as 2
    // and reported as 3.
    const int column = int(k) + 1;
    const std::string_view name = without_blanks(cells[k]);
    SectionColumn kind{SectionColumn::kId, 0};
    // `seen` refers to the column's own slot in `columns`, where -1 means not met yet, so one call
    // both detects a repeat and records the place.
    const auto once = [&](int& seen, const char* what) {
      if (seen >= 0) throw SectionsInputError(line, column, std::string("a second ") + what);
      seen = int(k);
    };
    const auto kept = std::find_if(rules.keep.begin(), rules.keep.end(), [&](const std::string& k) {
      return same_name_ignoring_case(without_blanks(k), name);
    });
    if (kept != rules.keep.end()) {
      kind = {SectionColumn::kKeep, int(kept - rules.keep.begin())};
      once(columns.keep_columns[size_t(kind.index)], ("column " + *kept).c_str());
    } else if (names_file_column(kIdColumn, name)) {
      once(columns.id_column, "id column");
    } else if (names_file_column(kLengthColumn, name)) {
      kind.kind = SectionColumn::kLength;
      once(columns.length_column, "length column");
    } else if (std::string_view vehicle; names_file_column(kTrafficColumn, name, &vehicle)) {
      const auto found =
          std::find_if(vehicle_names.begin(), vehicle_names.end(),
                       [&](const std::string& v) { return same_name_ignoring_case(v, vehicle); });
      if (found == vehicle_names.end()) {
        // Without strict the column still gets an entry, of kind kIgnored, so that later cells
        // keep their positions.
        if (rules.strict) {
          throw SectionsInputError(line, column,
                                   "unknown column \"" + cells[k] +
                                       "\": no vehicle file is named " + std::string(vehicle));
        }
        kind = {SectionColumn::kIgnored, 0};
      } else {
        // The index is the vehicle's place in vehicle_names, and SectionRow::set uses it as the
        // place in the row's traffic.
        kind = {SectionColumn::kTraffic, int(found - vehicle_names.begin())};
        once(columns.traffic_columns[size_t(kind.index)],
             ("column for the traffic of " + *found).c_str());
      }
    } else if (is_appraisal_column(name)) {
      kind = {SectionColumn::kIgnored, 0};
    } else {
      const int input = input_named(name);
      if (input == 0) {
        throw SectionsInputError(
            line, column,
            "unknown column \"" + cells[k] + "\" (id, length, aadt.NAME or V3 to V108 expected)");
      }
      if (std::find(columns.inputs.begin(), columns.inputs.end(), input) != columns.inputs.end()) {
        throw SectionsInputError(line, column, "a second column for V" + std::to_string(input));
      }
      // SectionRow::set appends values in this same order: a header V7,V3 gives inputs 7 and 3,
      // and values[1] then belongs to V3.
      columns.inputs.push_back(input);
      kind = {SectionColumn::kInput, input};
    }
    // Exactly one entry is added for each header cell, so columns[k] and names[k] describe cell k
    // of every record.
    columns.columns.push_back(kind);
    columns.names.emplace_back(name);
  }
  // Absence can only be judged once all cells are seen. Column 0 is passed because no cell is at
  // fault.
  for (size_t k = 0; k < rules.keep.size(); ++k) {
    if (rules.keep_required && columns.keep_columns[k] < 0) {
      throw SectionsInputError(line, 0, "no column " + rules.keep[k] + " to keep");
    }
  }
  return columns;
}

// The second reader resets the row before filling it, so an id, values or traffic left by a
// declined first attempt do not survive.
void parse_section_row(const SectionColumns& columns, std::string_view record, long line,
                       SectionRow& row) {
  if (!parse_plain_section_row(columns, record, row)) {
    parse_section_row_by_cells(columns, record, line, row);
  }
}

void parse_section_row_by_cells(const SectionColumns& columns, std::string_view record, long line,
                                SectionRow& row) {
  // One list per thread lets its storage serve the next record without threads sharing it.
  thread_local std::vector<CellView> cells;
  cell_views(record, line, cells);
  const size_t expected = columns.columns.size();
  if (cells.size() != expected) {
    // Points at the first missing or surplus cell: with 5 columns in the header, 3 cells give
    // column 4 and 7 cells give column 6.
    const int column = int(std::min(cells.size(), expected)) + 1;
    throw SectionsInputError(
        line, column,
        std::to_string(cells.size()) + " cells where the header has " + std::to_string(expected));
  }
  // Must precede the loop, since set appends input values and would otherwise add them to those of
  // the previous record.
  row.reset(columns);
  for (size_t k = 0; k < expected; ++k) {
    const SectionColumn& column = columns.columns[k];
    if (column.kind == SectionColumn::kId || column.kind == SectionColumn::kKeep) {
      std::string& text =
          column.kind == SectionColumn::kId ? row.id : row.kept[size_t(column.index)];
      // Only a quoted cell that holds a quote needs unquoted; other text is copied as it stands,
      // blanks around it included.
      if (cells[k].quoted && cells[k].text.find('"') != std::string_view::npos) {
        text = unquoted(cells[k]);
      } else {
        text.assign(cells[k].text);
      }
      continue;
    }
    // An ignored cell is skipped before the number test, so any text may stand in it.
    if (column.kind == SectionColumn::kIgnored) continue;
    const std::string_view text = without_blanks(cells[k].text);
    // Always throws, so the code after a call to it can count on the test having passed.
    const auto fail = [&](const std::string& why) {
      throw SectionsInputError(line, int(k) + 1, why, columns.names[k]);
    };
    if (!is_number_item(text)) fail("\"" + unquoted(cells[k]) + "\" is not a number");
    float value = 0;
    try {
      value = cell_value(text);
    } catch (const Failure&) {
      // A Failure knows nothing of the file, so it is replaced by an error that names the cell.
      fail("\"" + unquoted(cells[k]) + "\" is beyond single precision");
    }
    if (const char* message = section_value_refusal(column, value)) {
      fail(std::string(text) + " is out of range: " + message);
    }
    row.set(column, value);
  }
}

bool is_job_column(std::string_view name) {
  // input_named looks at the first character directly and needs the blanks gone, unlike
  // names_file_column, which strips them itself.
  name = without_blanks(name);
  return names_file_column(kIdColumn, name) || names_file_column(kLengthColumn, name) ||
         names_file_column(kTrafficColumn, name) || is_appraisal_column(name) ||
         input_named(name) != 0;
}

SectionValueBounds section_value_bounds(const SectionColumn& column) {
  switch (column.kind) {
    case SectionColumn::kInput:
      // An input without a range leaves the switch and gets the infinite bounds at the end.
      if (const InputRange* range = input_range(column.index)) return {range->low, range->high};
      break;
    case SectionColumn::kLength:
    case SectionColumn::kTraffic:
      return {0, INFINITY};
    case SectionColumn::kId:
    case SectionColumn::kKeep:
    case SectionColumn::kIgnored:
      break;
  }
  return {-INFINITY, INFINITY};
}

const char* section_value_refusal(const SectionColumn& column, float value) {
  const SectionValueBounds bounds = section_value_bounds(column);
  // Both comparisons are false for NaN, so it is taken; testing for a value inside the bounds
  // would refuse it. A length of 0 is taken and -0.5 is refused.
  if (!(value < bounds.low || value > bounds.high)) return nullptr;
  switch (column.kind) {
    case SectionColumn::kInput:
      return range_message(column.index, value);
    case SectionColumn::kLength:
      return kLengthRefusal;
    case SectionColumn::kTraffic:
      return kTrafficRefusal;
    case SectionColumn::kId:
    case SectionColumn::kKeep:
    case SectionColumn::kIgnored:
      break;
  }
  return nullptr;
}

// The result is a view into `text` and must not outlive it. Once a first non-blank is found a last
// one exists too: two blanks, then "a b" and a tab, give first 2, last 4 and 3 characters.
std::string_view without_blanks(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::span<const SectionFileColumn> section_file_columns() {
  return kFileColumns;
}

std::span<const SectionFileColumn> appraisal_file_columns() {
  return std::span(kFileColumns).subspan(kFirstAppraisal, kAppraisalCount);
}

bool names_file_column(const SectionFileColumn& column, std::string_view name,
                       std::string_view* named) {
  const std::string_view own = column.name;
  name = without_blanks(name);
  if (!own.ends_with(".NAME")) return same_name_ignoring_case(name, own);
  // Drops the four letters of NAME but keeps the dot: aadt.NAME has 9 characters, so the prefix is
  // the 5 of "aadt.". AADT.car yields car, while a bare "aadt." is refused for having no name
  // after it.
  const size_t prefix = own.size() - 4;
  if (name.size() <= prefix ||
      !same_name_ignoring_case(name.substr(0, prefix), own.substr(0, prefix))) {
    return false;
  }
  if (named != nullptr) *named = name.substr(prefix);
  return true;
}

std::string vehicle_short_name(std::string_view file) {
  const size_t slash = file.find_last_of('/');
  if (slash != std::string_view::npos) file.remove_prefix(slash + 1);
  const size_t dot = file.find_last_of('.');
  if (dot != std::string_view::npos && dot > 0) file = file.substr(0, dot);
  return std::string(file);
}

std::vector<std::string> vehicle_short_names(const std::vector<std::string>& files) {
  std::vector<std::string> names;
  names.reserve(files.size());
  for (const std::string& file : files) names.push_back(vehicle_short_name(file));
  return names;
}

// Returns positions in `files`, the lower first: car.dat, bus.dat and CAR.dat give 0 and 2.
std::optional<std::pair<size_t, size_t>> vehicles_of_one_name(
    const std::vector<std::string>& files) {
  const std::vector<std::string> names = vehicle_short_names(files);
  for (size_t a = 0; a < names.size(); ++a) {
    for (size_t b = a + 1; b < names.size(); ++b) {
      // An empty name (a data set never saved) names no column, so it clashes with none.
      if (!names[a].empty() && same_name_ignoring_case(names[a], names[b])) return std::pair{a, b};
    }
  }
  return std::nullopt;
}

}  // namespace gux
