// Consumption per 1000 vehicle-km: tires by class, lubricants, time, utilisation and service
// life, capital, maintenance parts and labour.
#include "model/checked_math.h"
#include "model/stages.h"

namespace gux {

namespace {

using checked::div;
using checked::exp;
using checked::pow;
using checked::store;

// The light-class line reaches this cap at q = 200 (0.0114 + 0.000137 x 200 = 0.0388); a rougher
// road adds nothing more.
constexpr float kLightTireRateCap = 0.0388f;
constexpr float kRetreadCurvatureCap = 300;

}  // namespace

CostStage compute_consumption(const InputVector& v, const SpeedStage& speed,
                              const FuelStage& fuel) {
  const float curvature = v(8);
  const float vehicle_class = v(13);
  const float tire_count = v(40);
  const float rubber_volume = v(41);
  const float retread_cost_ratio = v(42);
  const float base_retreads = v(43);
  const float constant_wear = v(44);
  const float wear_coefficient = v(45);
  const float annual_distance = v(52);
  const float annual_hours = v(53);
  const float utilisation_weight = v(54);
  const float service_life = v(55);
  const float constant_life_switch = v(56);
  const float accumulated_km = v(57);
  const float passengers = v(58);
  const float interest_rate = v(71);
  const float parts_exponent = v(74);
  const float parts_constant = v(75);
  const float parts_roughness = v(76);
  const float parts_threshold = v(77);
  const float labour_constant = v(78);
  const float labour_exponent = v(79);
  const float labour_roughness = v(80);
  const float oil_constant = v(81);

  const float q = speed.roughness_count;
  const float pu = speed.uphill_share;
  const double mean = speed.mean_speed;

  CostStage s;

  // Tires: tread wear and retreads for the heavy classes, a roughness line for the light ones.
  if (vehicle_class > 4) {
    const double fu = fuel.resistance_up;
    const double fd = fuel.resistance_down;
    // Mean square of the force per tire, weighted by the share of travel in each direction;
    // squaring makes a negative downhill force count as wear too. Fu = 6000, Fd = 2000, pu = 0.5
    // and 10 tires give (18000000 + 2000000) / 100 = 200000.
    s.wheel_resistance_sq =
        store(div(pu * (fu * fu) + (1 - double(pu)) * (fd * fd), double(tire_count) * tire_count));
    s.wheel_load = store(div(speed.gross_mass, tire_count) * kGravity);
    s.tread_wear_rate =
        store(div(wear_coefficient, s.wheel_load * 1000.0) * s.wheel_resistance_sq + constant_wear);
    const float counted_curvature =
        curvature < kRetreadCurvatureCap ? curvature : kRetreadCurvatureCap;  // C
    // The 1 stands for the first tread, so the result can fall below 0: no base retreads, q = 100
    // and a straight road give exp(-0.248) - 1 = -0.22. The tread life adds the 1 back.
    s.retreads =
        store((double(base_retreads) + 1) * exp(-0.00248 * q - 0.00118 * counted_curvature) - 1);
    s.tread_life = store(div((double(s.retreads) + 1) * rubber_volume, s.tread_wear_rate));
    s.tire_rate = store(div(double(retread_cost_ratio) * s.retreads + 1, s.tread_life) + 0.0027);
  } else {
    const float line = store(0.0114 + 0.000137 * q);
    s.tire_rate = line < kLightTireRateCap ? line : kLightTireRateCap;
  }
  s.tires = store(double(s.tire_rate) * tire_count);

  // Lubricants and time.
  s.oil = store(q * 0.011605 + oil_constant);
  s.crew_hours = store(div(1000, mean));
  s.passenger_hours = store(div(passengers * 1000.0, mean));
  s.cargo_hours = store(div(1000, mean));

  // Utilisation: a weighted harmonic blend of the annual distance and the annual hours.
  s.annual_km = store(div(1, div(1 - double(utilisation_weight), annual_distance) +
                                 div(utilisation_weight, annual_hours * mean)));
  if (constant_life_switch != 0) {
    s.life = service_life;
  } else {
    // The life equals V(55) when driving V(52) km takes just the annual hours. If it takes 1.6
    // times as long, a 10-year life becomes 3.6 x 10 / 3 = 12 years.
    s.life = store((div(annual_distance, annual_hours * mean) + 2) * service_life / 3);
  }

  // Capital costs as percentages of the new vehicle price.
  s.depreciation = store(div(100000, double(s.life) * s.annual_km));
  // Interest runs on half the price: at 10 percent and 100000 km a year, 1000 km cost 0.05 percent
  // of the price.
  s.interest = store(div(1000, s.annual_km * 200.0) * interest_rate * 100);

  // Maintenance parts: exponential in the roughness count up to V(77), then its tangent.
  if (q < parts_threshold) {
    const double growth = exp(parts_roughness * double(q) / 1000);
    s.parts = store(growth * pow(accumulated_km, parts_exponent) * parts_constant * 100 / 1000000);
  } else {
    // Value and slope both match the exponential at the threshold, so there is no jump. With V(76)
    // = 10 and V(77) = 100, q = 200 gives a factor of 2e = 5.4 instead of e^2 = 7.4.
    const double at_threshold = double(parts_roughness) * parts_threshold / 1000;
    const double growth = exp(at_threshold);
    s.parts = store(growth * pow(accumulated_km, parts_exponent) *
                    ((1 - at_threshold) + double(parts_roughness) * q / 1000) * parts_constant *
                    100 / 1000000);
  }
  // Labour builds on the parts just computed, taken as a fraction of the price, so it must come
  // after both branches.
  const double parts_term = pow(s.parts / 100.0, labour_exponent);
  s.labour = store(parts_term * exp(double(labour_roughness) * q) * labour_constant);
  return s;
}

}  // namespace gux
