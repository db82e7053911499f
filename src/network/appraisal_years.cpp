/*
 * Works out, year by year, the roughness and traffic of an analysis period, then groups the years
 * into model runs. The two by-year functions fill a vector supplied by the caller, resized to the
 * period's length and left empty for zero or negative years. YearRuns::plan takes such a list of
 * roughness values and gives equal ones the same run.
 */
#include "network/appraisal_years.h"

#include <algorithm>

#include "core/input_ranges.h"

namespace gux {

void roughness_by_year(float first_year, const RoughnessProgression& progression, int years,
                       std::vector<float>& roughness) {
  const InputRange& range = *input_range(4);
  roughness.resize(size_t(std::max(years, 0)));
  // Stays unclamped from year to year; only the stored value is held in range. From 2 with growth
  // 0.1 and increase 0.5, year 3 gives 2.42 + 1.0 = 3.42.
  double compounded = first_year;  // V4 x (1 + growth)^(t-1)
  for (int t = 1; t <= years; ++t) {
    const double value = compounded + progression.increase * (t - 1);
    roughness[size_t(t - 1)] =
        float(std::min<double>(range.high, std::max<double>(range.low, value)));
    compounded *= 1 + progression.growth;
  }
}

double traffic_growth(std::optional<double> section, std::optional<double> vehicle,
                      std::optional<double> every_vehicle) {
  // A rate that is present wins even when it is 0, so a section can switch off its vehicle's
  // growth.
  return section.value_or(vehicle.value_or(every_vehicle.value_or(0)));
}

void traffic_by_year(double aadt, double growth, int years, std::vector<double>& traffic) {
  traffic.resize(size_t(std::max(years, 0)));
  double grown = aadt;
  for (double& year : traffic) {
    year = grown;
    grown *= 1 + growth;
  }
}

// Roughness 2, 3, 2 gives runs {2, 3} and run_of_year {0, 1, 0}.
void YearRuns::plan(std::span<const float> roughness_by_year) {
  roughness.clear();
  run_of_year.clear();
  by_roughness_.clear();
  const auto lower = [this](int run, float value) { return roughness[size_t(run)] < value; };
  for (const float value : roughness_by_year) {
    // Most years repeat the year before (no progression, or held at the limit).
    if (!run_of_year.empty() && roughness[size_t(run_of_year.back())] == value) {
      run_of_year.push_back(run_of_year.back());
      continue;
    }
    const int run = int(roughness.size());
    // A roughness that grows year by year is above every run so far: no search.
    if (by_roughness_.empty() || roughness[size_t(by_roughness_.back())] < value) {
      roughness.push_back(value);
      by_roughness_.push_back(run);
      run_of_year.push_back(run);
      continue;
    }
    const auto at = std::lower_bound(by_roughness_.begin(), by_roughness_.end(), value, lower);
    if (at != by_roughness_.end() && roughness[size_t(*at)] == value) {
      run_of_year.push_back(*at);
      continue;
    }
    roughness.push_back(value);
    // Inserting at the lower bound keeps the runs sorted by roughness, which the next search and
    // the check against back() rely on.
    by_roughness_.insert(at, run);
    run_of_year.push_back(run);
  }
}

}  // namespace gux
