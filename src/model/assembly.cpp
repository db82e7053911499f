// Result assembly: quantities, costs, the total and the shares, then the diagnostics of
// every stage, written to the result vector in one pass at the end of a run.
#include <array>

#include "model/checked_math.h"
#include "model/stages.h"

namespace gux {

namespace {

using checked::store;

constexpr int kFirstCost = 14;
constexpr int kLastCost = 24;
constexpr int kTotal = 13;
constexpr int kLastComputed = 44;  // the last result that needs arithmetic

float times(float quantity, float price) {
  return store(double(quantity) * price);
}
float percent_of_price(float percent, float price) {
  return store(double(percent) * price / 100);
}
float kmh(float metres_per_second) {
  return store(3.6 * metres_per_second);
}

}  // namespace

void assemble_results(const InputVector& v, const SpeedStage& speed, const FuelStage& fuel,
                      const CostStage& cost, ResultVector& r) {
  const float vehicle_price = v(63);
  const float fuel_price = v(64);
  const float oil_price = v(65);
  const float tire_price = v(66);
  const float crew_cost = v(67);
  const float passenger_hour_value = v(68);
  const float labour_cost = v(69);
  const float cargo_cost = v(70);
  const float overhead_per_km = v(72);

  // The results that need arithmetic, R(2)..R(44), are built apart so that a failure
  // leaves the caller's results as they were.
  std::array<float, kLastComputed + 1> out{};  // indexed by result number

  out[2] = fuel.fuel;
  out[3] = cost.oil;
  out[4] = cost.tires;
  out[5] = cost.crew_hours;
  out[6] = cost.passenger_hours;
  out[7] = cost.cargo_hours;
  out[8] = cost.labour;
  out[9] = cost.parts;
  out[10] = cost.depreciation;
  out[11] = cost.interest;
  out[12] = speed.mean_speed;

  out[14] = times(out[2], fuel_price);
  out[15] = times(out[3], oil_price);
  out[16] = times(out[4], tire_price);
  out[17] = times(out[5], crew_cost);
  out[18] = times(out[6], passenger_hour_value);
  out[19] = times(out[7], cargo_cost);  // cargo takes V(70), labour V(69)
  out[20] = times(out[8], labour_cost);
  out[21] = percent_of_price(out[9], vehicle_price);
  out[22] = percent_of_price(out[10], vehicle_price);
  out[23] = percent_of_price(out[11], vehicle_price);
  out[24] = store(overhead_per_km * 1000.0);

  float total = 0;
  for (int i = kFirstCost; i <= kLastCost; ++i) total = store(double(total) + out[i]);
  out[kTotal] = total;

  // The shares divide by the total: with a total of 0 the quantities and costs are
  // already written when the division fails.
  if (total == 0) {
    for (int i = 2; i <= kLastCost; ++i) r(i) = out[i];
    throw Failure(failure_code::kDivisionByZero);
  }
  // One reciprocal for the twelve shares: the same bits as twelve divisions over the result grid.
  const double per_total = 1.0 / total;
  for (int j = 1; j <= 12; ++j) out[24 + j] = store(double(out[12 + j]) * 100 * per_total);

  out[37] = kmh(speed.drive_limit_up);
  out[38] = kmh(speed.drive_limit_down);
  out[39] = kmh(speed.braking_limit);
  out[40] = kmh(speed.curvature_limit);
  out[41] = kmh(speed.roughness_limit);
  out[42] = kmh(speed.desired_speed);
  out[43] = kmh(speed.speed_up);
  out[44] = kmh(speed.speed_down);
  const float zero_power_rate = store(fuel.zero_power_rate / 100000.0);

  // Nothing fails from here on.
  for (int i = 2; i <= kLastComputed; ++i) r(i) = out[i];
  r(45) = speed.mean_speed;
  r(46) = fuel.grade_force_up;
  r(47) = fuel.grade_force_down;
  r(48) = fuel.rolling_force;
  r(49) = fuel.air_force_up;
  r(50) = fuel.air_force_down;
  r(51) = fuel.resistance_up;
  r(52) = fuel.resistance_down;
  r(53) = speed.rolling_coefficient;
  r(54) = speed.air_density;
  r(55) = speed.gross_mass;
  r(56) = speed.side_friction;
  r(57) = speed.curve_radius;
  r(58) = fuel.power_up;
  r(59) = fuel.power_down;
  r(60) = zero_power_rate;
  r(61) = fuel.fuel_rate_up;
  r(62) = fuel.fuel_rate_down;
  r(63) = cost.wheel_resistance_sq;
  r(64) = cost.wheel_load;
  r(65) = cost.tread_wear_rate;
  r(66) = cost.retreads;
  r(67) = cost.tread_life;
  r(68) = cost.tire_rate;
  r(69) = cost.annual_km;
  r(70) = cost.life;
}

}  // namespace gux
