// The runs of the vehicle fleet table: up to ten saved vehicles, each with its average
// daily traffic (ADT), run over the current road; per vehicle the cost breakdown, the daily
// cost per km of road and the speed, and the fleet's daily cost and breakdown weighted by
// traffic.
#pragma once

#include <array>
#include <span>
#include <string>
#include <vector>

#include "codec/data_file.h"
#include "core/data_set.h"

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

// The ADT of all `vehicles`; Failure 6 when the sum leaves single precision.
float adt_total(std::span<const FleetVehicle> vehicles);

}  // namespace gux
