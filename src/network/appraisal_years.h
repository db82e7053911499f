// The state of each year of an analysis period: the roughness a section's progression
// gives it, the traffic its growth gives it, and which years can share one model run.
// Year t runs from 1 to the period's length; index t - 1 of every vector holds year t.
#pragma once

#include <optional>
#include <span>
#include <vector>

namespace gux {

// How the roughness of one state of a section moves from its first year on.
struct RoughnessProgression {
  double growth = 0;    // iri_growth: a fraction a year, compounded
  double increase = 0;  // iri_increase: m/km a year
};

// IRI(t) = V4 x (1 + growth)^(t-1) + increase x (t-1), held within the range that value
// entry accepts for V4 (1 to 25). The power is compounded in double by repeated
// multiplication and each year's value rounded to float once.
void roughness_by_year(float first_year, const RoughnessProgression& progression, int years,
                       std::vector<float>& roughness);

// The growth of one vehicle's traffic on one section: the section's own rate, else the
// rate given for that vehicle, else the rate given for every vehicle, else none.
double traffic_growth(std::optional<double> section, std::optional<double> vehicle,
                      std::optional<double> every_vehicle);

// T(t) = aadt x (1 + growth)^(t-1), compounded in double by repeated multiplication.
void traffic_by_year(double aadt, double growth, int years, std::vector<double>& traffic);

// The model runs of one state: years whose roughness is equal (the same inputs) share one.
struct YearRuns {
  std::vector<float> roughness;  // of each run, in the order the years first need them
  std::vector<int> run_of_year;  // the run of year t at t - 1

  void plan(std::span<const float> roughness_by_year);

 private:
  std::vector<int> by_roughness_;  // the runs sorted by roughness, to find a value again
};

}  // namespace gux
