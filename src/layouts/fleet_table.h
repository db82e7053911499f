// The vehicle fleet table: up to ten saved vehicles, each with its average daily traffic
// (ADT), run over the current road; per vehicle the cost breakdown, the daily cost per km
// of road and the speed, then the fleet's daily cost per km and its breakdown weighted by
// traffic, in the text and the delimited layout.
#pragma once

#include <array>
#include <span>
#include <string>
#include <vector>

#include "codec/data_file.h"
#include "core/data_set.h"
#include "core/labels.h"
#include "layouts/document.h"

namespace gux {

// A vehicle file supplies its title and V(13) to V(101); the road data V(1) to V(12) and the
// options V(102) to V(108) stay the user's.
inline constexpr int kFleetFirstInput = 13;
inline constexpr int kFleetLastInput = 101;

// One vehicle a pass takes: the file name as the list holds it, its ADT (above 0) and the
// file read whole (at least its first 101 values).
struct FleetVehicle {
  std::string file_name;
  float adt = 0;
  DataFileContents file;
};

struct FleetRow {
  std::array<float, 11> shares{};  // R(26) to R(36), % of the vehicle's total
  float daily_cost = 0;            // R(13) / 1000 x ADT: per km of road and day
  float speed = 0;                 // R(12), km/h
};

struct FleetTotal {
  std::array<float, 11> shares{};  // T(2) to T(12) as % of T(1); 0 when T(1) is 0
  float daily_cost = 0;            // T(1)
  float speed = 0;                 // R(12) as the result vector holds it at the end
};

struct FleetTable {
  std::vector<FleetRow> rows;
  FleetTotal total;
};

// The vehicles taken one by one over a data set. Each one's title and V(13) to V(101)
// replace the data set's, the chosen class becomes V(13), the road-dependent refresh and
// the cost model run, and its costs add to the fleet's. Afterwards the data set is the
// last vehicle's (title, inputs, class and results); with no vehicle it is unchanged. A
// failure that leaves the scope of the run puts the data set back exactly as it was.
class FleetRun {
 public:
  explicit FleetRun(DataSet& data);
  ~FleetRun();
  FleetRun(const FleetRun&) = delete;
  FleetRun& operator=(const FleetRun&) = delete;

  // Takes the next vehicle and gives its row.
  FleetRow take(const FleetVehicle& vehicle);
  // The fleet's TOTAL row over the vehicles taken so far.
  FleetTotal total() const;

 private:
  DataSet& data_;
  DataSet kept_;
  int exceptions_;
  std::array<float, 12> t_{};  // T(1) to T(12)
};

// Every vehicle through a FleetRun: the rows and the TOTAL row.
FleetTable compute_fleet(DataSet& data, std::span<const FleetVehicle> vehicles);

// The parts of one pass, in the order written: the heading lines over `road` (the inputs
// as the pass began) with the list of `vehicles` and their ADT total, the pause on the
// screen and the column heads; one row per vehicle (`number` from 1); the TOTAL row and
// the pause at the end.
void write_fleet_heading(Document& doc, const LabelTables& labels, const std::string& title,
                         const InputVector& road, std::span<const FleetVehicle> vehicles);
void write_fleet_row(Document& doc, int number, const FleetRow& row);
void write_fleet_total(Document& doc, const FleetTotal& total);

// The whole document of a table already computed.
void write_fleet_document(Document& doc, const LabelTables& labels, const std::string& title,
                          const InputVector& road, std::span<const FleetVehicle> vehicles,
                          const FleetTable& table);

// One pass of the table over `data`, headed with the title and road the data set had
// before it. Each vehicle's row is written as soon as it is computed, so a model failure
// at one vehicle leaves the lines before it in the output.
void write_fleet_table(Document& doc, DataSet& data, const LabelTables& labels,
                       std::span<const FleetVehicle> vehicles);

}  // namespace gux
