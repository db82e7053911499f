// The sections file of a network run: a header line naming the columns, then one road
// section a line, read as csv records (csv_records.h). A column `id` (any text) names the
// section, `length` gives its length in km, `aadt.NAME` the daily traffic of the vehicle
// file NAME; every other column is an input, V3 to V108, that the section sets. Column
// names are matched without regard to case.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "network/csv_records.h"

namespace gux {

// What the header says each column holds.
struct SectionColumn {
  enum Kind { kId, kInput, kLength, kTraffic, kKeep, kIgnored };
  Kind kind;
  int index;  // the input for kInput, the vehicle for kTraffic, the place among kept columns
};

struct SectionColumns {
  std::vector<SectionColumn> columns;
  std::vector<int> inputs;           // the input indices in column order
  int id_column = -1;                // the 0-based column of `id`, -1 when there is none
  int length_column = -1;            // the 0-based column of `length`, -1 when there is none
  std::vector<int> traffic_columns;  // for each vehicle, its aadt column or -1
  std::vector<std::string> names;    // the column names as the header gives them
  std::vector<int> keep_columns;     // for each kept name, its column

  bool has_traffic() const;  // a length column and an aadt column for some vehicle
};

// What a header may hold beside the job's own columns.
struct HeaderRules {
  std::vector<std::string> keep;  // attribute columns copied to the output
  bool keep_required = true;      // each must be there (the baseline's need not)
  bool strict = false;            // an aadt.NAME of a vehicle not costed is refused
};

// The header's cells: `id` and `length` once at most, V3 to V108 once each, `aadt.NAME`
// once for each name of `vehicle_names`, and the kept columns of `rules`, all matched
// without regard to case. The appraisal's columns (capital, road_maintenance, iri_growth,
// iri_increase, residual, growth.NAME) and, unless strict, the traffic of other vehicles
// are ignored; any other name is refused.
SectionColumns parse_sections_header(const std::vector<std::string>& cells, long line,
                                     const std::vector<std::string>& vehicle_names = {},
                                     const HeaderRules& rules = {});

// One section: its id, the values of its input columns in column order, its length (0
// when the file has none) and the traffic of each vehicle (-1 where there is none).
// The room a thread's text kept from one record to the next may hold: more is given back
// once the record is done with, so that a long record leaves no long buffers behind.
inline constexpr size_t kKeptTextBytes = 4096;

// Gives back the room of `text` when it holds more than kKeptTextBytes.
inline void release_long_text(std::string& text) {
  if (text.capacity() > kKeptTextBytes) std::string().swap(text);
}

struct SectionRow {
  std::string id;
  std::vector<float> values;
  float length = 0;
  std::vector<float> traffic;
  std::vector<std::string> kept;  // the cells of the kept columns, as given

  // Readies the row for a record of `columns`: no id or values, length 0, every vehicle's
  // traffic -1 (none given), a place for each kept cell.
  void reset(const SectionColumns& columns) {
    id.clear();
    values.clear();
    length = 0;
    traffic.assign(columns.traffic_columns.size(), -1.0f);
    kept.resize(columns.keep_columns.size());
  }

  // Gives back the room of a long id or kept cell (release_long_text), once the row is
  // done with.
  void release_long_cells() {
    release_long_text(id);
    for (std::string& cell : kept) release_long_text(cell);
  }

  // Puts the value of a number column in its place: an input's after the inputs before it,
  // the length, a vehicle's traffic; a column of another kind holds no number.
  void set(const SectionColumn& column, float value) {
    switch (column.kind) {
      case SectionColumn::kInput:
        values.push_back(value);
        break;
      case SectionColumn::kLength:
        length = value;
        break;
      case SectionColumn::kTraffic:
        traffic[size_t(column.index)] = value;
        break;
      case SectionColumn::kId:
      case SectionColumn::kKeep:
      case SectionColumn::kIgnored:
        break;
    }
  }
};

// Reads one section record into `row`, building no text but the id. A row whose number
// of cells differs from the header's, a cell of an input that is not a number (blanks
// around it allowed), a page-1 input outside the range value entry accepts, or a
// negative length or traffic, is a SectionsInputError naming its line and column.
void parse_section_row(const SectionColumns& columns, std::string_view record, long line,
                       SectionRow& row);

// parse_section_row without its short cut for plain records (plain_section_row.h): every
// record cell by cell, the reference the short cut is held to.
void parse_section_row_by_cells(const SectionColumns& columns, std::string_view record, long line,
                                SectionRow& row);

// Whether `name` is a column the job or the appraisal reads (id, length, aadt.NAME, V3 to
// V108, the appraisal's), which cannot be an attribute column to keep.
bool is_job_column(std::string_view name);

// The values `column` takes: those from `low` to `high` (and NaN, which no bound refuses);
// -infinity and infinity for a column that takes any.
struct SectionValueBounds {
  float low;
  float high;
};
SectionValueBounds section_value_bounds(const SectionColumn& column);

// Why a value of `column` is refused, as value entry refuses a page-1 input outside its
// range and as no length or traffic is below 0 (a value beyond section_value_bounds);
// nullptr when it is taken.
const char* section_value_refusal(const SectionColumn& column, float value);

// A column of a sections file beside the inputs V3 to V108, for the lists that describe
// the file: its name, unit, what it holds, the least value taken (NaN for none) with the
// refusal of a smaller one, and whose it is ("section", "appraisal" or "keep").
struct SectionFileColumn {
  const char* name;
  const char* unit;
  const char* what;
  float low;
  const char* refusal;
  const char* part;
};

// A cell or a header's name without the blanks and tabs around it, as the file is read.
std::string_view without_blanks(std::string_view text);

// Every such column, in the order the lists give them.
std::span<const SectionFileColumn> section_file_columns();
// The appraisal's columns among them, in this order: capital, road_maintenance, residual,
// iri_growth, iri_increase, growth.NAME.
std::span<const SectionFileColumn> appraisal_file_columns();

// Whether a header's `name` (blanks around it ignored) is `column`'s, without regard to
// case; for a column named PREFIX.NAME, any name after the prefix, put in `*named`.
bool names_file_column(const SectionFileColumn& column, std::string_view name,
                       std::string_view* named = nullptr);

// The name a vehicle file is known by in aadt.NAME columns: without directory and
// extension.
std::string vehicle_short_name(std::string_view file);
// vehicle_short_name of each of `files`.
std::vector<std::string> vehicle_short_names(const std::vector<std::string>& files);

// The first two of `files` known by the same name in aadt.NAME columns (without regard to
// case), whose traffic columns could not be told apart; nothing when every name differs.
std::optional<std::pair<size_t, size_t>> vehicles_of_one_name(
    const std::vector<std::string>& files);

}  // namespace gux
