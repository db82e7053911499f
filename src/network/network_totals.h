// The network's totals of a job: for each vehicle and for all, the vehicle-km a year, the
// annual cost, and with a baseline the savings, each summed exactly (exact_sum.h); and
// the counts of what was costed and what failed. The same document for gux-calc's
// --summary and for Python's frames.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "network/exact_sum.h"
#include "network/section_costing.h"

namespace gux {

struct NetworkTotals {
  ExactSum vehicle_km;  // a year
  ExactSum annual_cost;
  ExactSum annual_saving;
  ExactSum pv_saving;
  long sections_costed = 0;  // on the line for all: sections whose every run was costed
  long sections_failed = 0;
  long runs_costed = 0;
  long runs_failed = 0;     // runs the project's costing failed: left out of the sums
  long savings_failed = 0;  // runs costed whose baseline failed: no saving summed

  void add(const NetworkTotals& other);
};

// The contribution of one run: costed or failed, its vehicle-km, annual cost and savings.
struct TotalsRun {
  bool costed = false;         // the project's own run
  bool saving_costed = false;  // and the baseline's
  double vehicle_km = 0;
  float annual_cost = 0;
  float annual_saving = 0;
  float pv_saving = 0;
};

TotalsRun totals_run(const SectionCost& cost);

// The totals of a job by vehicle, with the line for all made as runs come in: the runs of
// one section, every vehicle's, are added together.
class TotalsByVehicle {
 public:
  explicit TotalsByVehicle(size_t vehicles = 0) : vehicles_(vehicles) {}

  // The runs of one section, one a vehicle in order (fewer when some were left out).
  void add_section(const TotalsRun* runs, const int* vehicles, size_t count);
  // Runs of many sections, the runs of each together: `starts[k]` tells where the next
  // section begins, `vehicles[k]` whose run run k is.
  void add_runs(std::span<const TotalsRun> runs, std::span<const int> vehicles,
                std::span<const bool> starts);
  void add(const TotalsByVehicle& other);

  const std::vector<NetworkTotals>& vehicles() const { return vehicles_; }
  const NetworkTotals& all() const { return all_; }

 private:
  std::vector<NetworkTotals> vehicles_;
  NetworkTotals all_;
};

// The columns of the totals, in order: vehicle, then the totals and counts; the savings
// with a baseline, their present value with a discount rate.
std::vector<std::string> totals_columns(bool savings, bool present_value);

// Whether the column of totals_columns named `name` is a count.
bool is_count_column(const std::string& name);

// Column `name` of `totals`: a count, or a total as the document writes it (the nearest
// float's shortest text, read as a double); NaN where there is none (the cost per 1000
// vehicle-km of no vehicle-km).
double totals_value(const NetworkTotals& totals, const std::string& name);

// The csv document: a line for each vehicle of `names` and one for all, the totals written
// as the shortest text of the nearest float.
std::string totals_document(const std::vector<std::string>& names, const TotalsByVehicle& totals,
                            bool savings, bool present_value);

}  // namespace gux
