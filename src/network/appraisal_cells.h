// The columns of a sections file that only the appraisal reads, beside the network job's:
// the agency's costs in the state the file describes (`capital` in year 0,
// `road_maintenance` each year, `residual` at the end), the roughness progression
// (`iri_growth`, `iri_increase`) and each vehicle's traffic growth (`growth.NAME`). Each
// is optional; an empty cell is 0; values are read as double. An alternative's file
// gives only what its works change: its cells stand over the base's.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "network/appraisal_streams.h"
#include "network/appraisal_years.h"

namespace gux {

struct AppraisalColumn {
  enum Field { kCapital, kRoadMaintenance, kResidual, kIriGrowth, kIriIncrease, kGrowth };
  Field field;
  int vehicle = -1;  // for kGrowth
  int column = 0;    // 0-based in the header
};

// The appraisal's columns among a header's names, matched without regard to case; a
// growth.NAME only for a name of `vehicle_names` (one of a vehicle not costed is ignored).
std::vector<AppraisalColumn> find_appraisal_columns(std::span<const std::string> header,
                                                    std::span<const std::string> vehicle_names);

// What one row of one file gives: each value where the file has its column.
struct AppraisalCells {
  std::optional<double> capital, road_maintenance, residual, iri_growth, iri_increase;
  std::vector<std::optional<double>> growth;  // by vehicle

  // The cells of `other` (an alternative's) over these (the base's).
  void set_over(const AppraisalCells& other);

  AgencyCosts agency() const;
  RoughnessProgression progression() const;
};

// Why `value` is refused in a column of `field` ("a capital cost is 0 or more."); nullptr
// when it is taken.
const char* appraisal_value_refusal(AppraisalColumn::Field field, double value);

// Sets the value of `column` in `cells` (with a place for each vehicle's growth).
void set_appraisal_value(const AppraisalColumn& column, double value, AppraisalCells& cells);

// Sets `cells` from a record's cells (the text of each column of the header, quotes taken
// off). A cell that is not a number, a negative capital, maintenance or residual, an
// iri_growth of -1 or less or a growth that is not a fraction (above -1, below 1) is a
// SectionsInputError naming `line`, the column and its name in `header`.
void read_appraisal_cells(std::span<const AppraisalColumn> columns,
                          std::span<const std::string> header,
                          std::span<const std::string_view> record_cells, long line,
                          size_t vehicles, AppraisalCells& cells);

// Room for the cells of a record, kept from one record to the next.
struct AppraisalRecordRoom {
  std::vector<std::string_view> views;
  std::vector<std::string> cells;
};

// read_appraisal_cells on the cells of `record`: a record without a quote is cut at its
// commas in place, any other (or one whose cells do not match the header's count) is
// split by split_cells, so that both give the same values and refusals.
void read_appraisal_record(std::span<const AppraisalColumn> columns,
                           std::span<const std::string> header, std::string_view record, long line,
                           size_t vehicles, AppraisalCells& cells, AppraisalRecordRoom& room);

}  // namespace gux
