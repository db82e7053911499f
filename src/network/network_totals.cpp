/*
 * Adds up the outcomes of costed runs and writes them as a csv table. Each run is first cut down
 * to a small record, which is then added both to its own vehicle's totals and to the totals for
 * all; section counts are settled once a section's runs have been seen together. Separate sets of
 * totals can be merged afterwards. The column names tie the output together: one function lists
 * them, and the value lookup and the count test recognise them by their text.
 */
#include "network/network_totals.h"

#include <charconv>
#include <cmath>

#include "core/number_format.h"
#include "network/section_costing.h"

namespace gux {

namespace {

// The shortest text of the float nearest `value`, of the double where a sum of many is
// beyond single precision; empty when there is none.
std::string total_text(double value) {
  // A NaN, such as the cost per 1000 vehicle-km of no vehicle-km, becomes an empty cell.
  if (!std::isfinite(value)) return {};
  // The shortest text of a double takes at most 24 characters, so the result's error code needs no
  // check.
  char buffer[32];
  const auto result = fits_float(value)
                          ? std::to_chars(buffer, buffer + sizeof buffer, float(value))
                          : std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// A total as total_text writes it, read back.
double written_total(double value) {
  return fits_float(value) ? written_value(float(value)) : value;
}

// The tests are nested: a failed run adds to one count only, and a run whose saving failed still
// adds its vehicle-km and cost.
void add_run(const TotalsRun& run, NetworkTotals& totals) {
  if (!run.costed) {
    ++totals.runs_failed;
    return;
  }
  ++totals.runs_costed;
  totals.vehicle_km.add(run.vehicle_km);
  totals.annual_cost.add(double(run.annual_cost));
  if (!run.saving_costed) {
    ++totals.savings_failed;
    return;
  }
  if (std::isfinite(run.annual_saving)) totals.annual_saving.add(double(run.annual_saving));
  if (std::isfinite(run.pv_saving)) totals.pv_saving.add(double(run.pv_saving));
}

}  // namespace

void NetworkTotals::add(const NetworkTotals& other) {
  vehicle_km.add(other.vehicle_km);
  annual_cost.add(other.annual_cost);
  annual_saving.add(other.annual_saving);
  pv_saving.add(other.pv_saving);
  sections_costed += other.sections_costed;
  sections_failed += other.sections_failed;
  runs_costed += other.runs_costed;
  runs_failed += other.runs_failed;
  savings_failed += other.savings_failed;
}

TotalsRun totals_run(const SectionCost& cost) {
  TotalsRun run;
  run.costed = cost.outcome == RunOutcome::kCosted && std::isfinite(cost.vehicle_km);
  run.saving_costed = cost.ok();
  // A failed run keeps its zeros; add_run tests `costed` first, so it never reads them.
  if (!run.costed) return run;
  run.vehicle_km = cost.vehicle_km;
  run.annual_cost = cost.annual_cost;
  run.annual_saving = cost.annual_saving;
  run.pv_saving = cost.pv_saving;
  return run;
}

void TotalsByVehicle::add_section(const TotalsRun* runs, const int* vehicles, size_t count) {
  bool every_run = true;
  for (size_t k = 0; k < count; ++k) {
    // An index outside the vehicles, a negative one included, throws here.
    NetworkTotals& totals = vehicles_.at(size_t(vehicles[k]));
    add_run(runs[k], totals);
    add_run(runs[k], all_);
    ++(runs[k].costed ? totals.sections_costed : totals.sections_failed);
    every_run = every_run && runs[k].costed;
  }
  // With two vehicles of which one fails, that vehicle and the line for all each count a failed
  // section, while the other vehicle counts a costed one.
  ++(every_run ? all_.sections_costed : all_.sections_failed);
}

void TotalsByVehicle::add_runs(std::span<const TotalsRun> runs, std::span<const int> vehicles,
                               std::span<const bool> starts) {
  size_t begin = 0;
  // Going one past the last run closes the last section, and the size is tested before `starts[k]`
  // is read. With five runs and starts at 0 and 3, k = 3 adds runs 0 to 2 and k = 5 adds runs 3
  // and 4.
  for (size_t k = 1; k <= runs.size(); ++k) {
    if (k == runs.size() || starts[k]) {
      add_section(runs.data() + begin, vehicles.data() + begin, k - begin);
      begin = k;
    }
  }
}

void TotalsByVehicle::add(const TotalsByVehicle& other) {
  for (size_t v = 0; v < vehicles_.size() && v < other.vehicles_.size(); ++v) {
    vehicles_[v].add(other.vehicles_[v]);
  }
  all_.add(other.all_);
}

std::vector<std::string> totals_columns(bool savings, bool present_value) {
  std::vector<std::string> names = {"vehicle",           "vehicle_km",      "annual_cost",
                                    "cost_per_1000_vkm", "sections_costed", "sections_failed",
                                    "runs_costed",       "runs_failed"};
  if (savings) names.insert(names.end(), {"savings_failed", "annual_saving"});
  if (present_value) names.emplace_back("pv_saving");
  return names;
}

// A count added under a name that fails this test would be written as a float's text.
bool is_count_column(const std::string& name) {
  return name.starts_with("sections_") || name.starts_with("runs_") || name == "savings_failed";
}

double totals_value(const NetworkTotals& totals, const std::string& name) {
  const auto nearest = [](const ExactSum& sum) { return written_total(sum.value()); };
  if (name == "vehicle_km") return nearest(totals.vehicle_km);
  if (name == "annual_cost") return nearest(totals.annual_cost);
  if (name == "cost_per_1000_vkm") {
    const double vehicle_km = totals.vehicle_km.value();
    // The ratio is taken from the sums before they are rounded for writing: a cost of 500 over
    // 2000 vehicle-km gives 250.
    return vehicle_km > 0 ? written_total(totals.annual_cost.value() / vehicle_km * 1000) : NAN;
  }
  if (name == "annual_saving") return nearest(totals.annual_saving);
  if (name == "pv_saving") return nearest(totals.pv_saving);
  if (name == "sections_costed") return double(totals.sections_costed);
  if (name == "sections_failed") return double(totals.sections_failed);
  if (name == "runs_costed") return double(totals.runs_costed);
  if (name == "runs_failed") return double(totals.runs_failed);
  if (name == "savings_failed") return double(totals.savings_failed);
  return NAN;
}

std::string totals_document(const std::vector<std::string>& names, const TotalsByVehicle& totals,
                            bool savings, bool present_value) {
  const std::vector<std::string> columns = totals_columns(savings, present_value);
  std::string out;
  for (size_t c = 0; c < columns.size(); ++c) out += (c > 0 ? "," : "") + csv_string(columns[c]);
  out += "\r\n";
  const auto line = [&](const std::string& name, const NetworkTotals& line_totals) {
    out += csv_string(name);
    for (size_t c = 1; c < columns.size(); ++c) {
      const double value = totals_value(line_totals, columns[c]);
      out += ',';
      out += is_count_column(columns[c]) ? std::to_string(long(value)) : total_text(value);
    }
    out += "\r\n";
  };
  // `names` may not be longer than the vehicles of `totals`, as the index is unchecked.
  for (size_t v = 0; v < names.size(); ++v) line(names[v], totals.vehicles()[v]);
  line("all", totals.all());
  return out;
}

}  // namespace gux
