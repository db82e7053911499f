// Realistic data sets for the tests, built the way the program builds them: set the road,
// collect the defaults of a class, then set utilisation and prices.
#pragma once

#include "core/data_set.h"
#include "core/defaults_table.h"

namespace gux::testing {

struct Road {
  float paved = 1;          // V(3)
  float roughness = 3;      // V(4), IRI
  float uphill = 0;         // V(5), %
  float downhill = 0;       // V(6), %
  float uphill_share = 50;  // V(7), %
  float curvature = 0;      // V(8), degrees/km
  float altitude = 0;       // V(10), m
  float reduce_speed = 0;   // V(11)
};

struct Use {
  float annual_km = 40000;        // V(52)
  float annual_hours = 1000;      // V(53)
  float service_life = 10;        // V(55)
  float constant_life = 0;        // V(56)
  float accumulated_km = 100000;  // V(57)
  float passengers = 0;           // V(58)
};

inline void set_road(InputVector& v, const Road& road) {
  v(3) = road.paved;
  v(4) = road.roughness;
  v(5) = road.uphill;
  v(6) = road.downhill;
  v(7) = road.uphill_share;
  v(8) = road.curvature;
  v(10) = road.altitude;
  v(11) = road.reduce_speed;
}

inline void set_use(InputVector& v, const Use& use) {
  v(52) = use.annual_km;
  v(53) = use.annual_hours;
  v(55) = use.service_life;
  v(56) = use.constant_life;
  v(57) = use.accumulated_km;
  v(58) = use.passengers;
}

// The unit costs of input page 6 shared by every worked case.
inline void set_prices(InputVector& v) {
  v(63) = 25000;   // new vehicle price
  v(64) = 0.8f;    // fuel
  v(65) = 3.5f;    // lubricant
  v(66) = 120;     // tire
  v(67) = 6;       // crew per hour
  v(68) = 1.5f;    // passenger-hour
  v(69) = 9;       // labour per hour
  v(70) = 0.4f;    // cargo holding per hour
  v(71) = 12;      // interest, % per year
  v(72) = 0.015f;  // overhead per vehicle-km
}

// Road first, then the class's defaults (which derive the road-dependent inputs), then
// utilisation and prices.
inline DataSet vehicle_on_road(int vehicle_class, const Road& road, const Use& use = {}) {
  DataSet data;
  set_road(data.v, road);
  collect_defaults(data, vehicle_class);
  set_use(data.v, use);
  set_prices(data.v);
  return data;
}

// A complete data set that the model computes: a heavy truck (class 5) on a paved, hilly
// and winding road, a year's use and the shared prices. Compute accepts it as it is.
inline DataSet complete_data_set() {
  return vehicle_on_road(
      5, {.roughness = 3.5f, .uphill = 2, .downhill = 2, .curvature = 150, .altitude = 500},
      {.annual_km = 60000, .annual_hours = 1500, .service_life = 8, .passengers = 1});
}

}  // namespace gux::testing
