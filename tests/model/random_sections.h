// Random road sections for holding the batch model to the scalar one: every vehicle class,
// page 1 drawn over value entry's ranges, the other inputs 0.5 to 2 times the class's defaults
// (and the use and prices of the worked cases), from a fixed seed.
#pragma once

#include <random>
#include <vector>

#include "core/data_set.h"
#include "core/defaults_table.h"
#include "core/input_ranges.h"
#include "support/data_sets.h"

namespace gux::testing {

inline InputVector random_section(std::mt19937_64& rng) {
  auto uniform = [&rng](double low, double high) {
    return static_cast<float>(std::uniform_real_distribution<double>(low, high)(rng));
  };
  auto whole = [&rng](int low, int high) {
    return static_cast<float>(std::uniform_int_distribution<int>(low, high)(rng));
  };
  auto page_one = [&uniform](int index) {
    const InputRange& range = *input_range(index);
    return uniform(range.low, range.high);
  };

  Road road;
  road.paved = whole(0, 1);
  road.roughness = page_one(4);
  road.uphill = page_one(5);
  road.downhill = page_one(6);
  road.uphill_share = page_one(7);
  road.curvature = page_one(8);
  road.altitude = page_one(10);
  road.reduce_speed = whole(0, 1);
  DataSet data = vehicle_on_road(static_cast<int>(whole(1, kVehicleClasses)), road);
  InputVector& v = data.v;
  v(9) = page_one(9);
  // The switches take each of their values; every other input a factor of 0.5 to 2.
  for (int i = 12; i <= kInputCount; ++i) {
    if (i != 13 && i != 56 && i != 101 && i != 102) v(i) *= uniform(0.5, 2);
  }
  v(56) = whole(0, 1);
  v(101) = whole(0, 2);
  if (whole(0, 4) == 0) {
    v(102) = 1;
    v(103) = uniform(10, 100);
  }
  return v;
}

inline std::vector<InputVector> random_sections(std::size_t count, std::uint64_t seed) {
  std::mt19937_64 rng(seed);
  std::vector<InputVector> sections(count);
  for (InputVector& v : sections) v = random_section(rng);
  return sections;
}

}  // namespace gux::testing
