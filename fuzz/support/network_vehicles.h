// The vehicles the network harnesses cost: a class's defaults on a paved road, with a
// year's use, so that Compute accepts them.
#pragma once

#include <vector>

#include "core/data_set.h"
#include "core/defaults_table.h"
#include "network/section_costing.h"

namespace gux::fuzz {

inline SectionVehicle network_vehicle(const char* name, int vehicle_class) {
  DataSet data;
  data.v(3) = 1;
  data.v(4) = 4;
  collect_defaults(data, vehicle_class);
  data.v(52) = 60000;
  data.v(53) = 1500;
  data.v(55) = 10;
  data.v(63) = 40000;
  return {name, data};
}

// A car (class 2) and a truck (class 8).
inline const std::vector<SectionVehicle>& car_and_truck() {
  static const std::vector<SectionVehicle> both = {network_vehicle("car.GUX", 2),
                                                   network_vehicle("truck.GUX", 8)};
  return both;
}

}  // namespace gux::fuzz
