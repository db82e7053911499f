// Driving resistance, engine speed and fuel: forces and powers in both directions, the
// engine speed rules of the light classes, the fuel rates and the fuel per 1000 vehicle-km.
#include "model/checked_math.h"
#include "model/stages.h"

namespace gux {

namespace {

using checked::div;
using checked::store;

struct FuelCoefficients {
  float constant;           // V(88)
  float speed;              // V(89)
  float speed_sq;           // V(90)
  float power;              // V(91)
  float power_speed;        // V(92)
  float power_sq;           // V(93)
  float negative_power;     // V(94)
  float negative_power_sq;  // V(95)
};

// Fuel rate at power p (metric hp) and engine speed n, for zero or positive power.
float positive_power_rate(const FuelCoefficients& c, double p, double n, float zero_rate) {
  return store((c.power * p + zero_rate + c.power_speed * p * n + c.power_sq * (p * p)) / 100000);
}

float negative_power_rate(const FuelCoefficients& c, double p, float zero_rate) {
  return store((c.negative_power * p + zero_rate + c.negative_power_sq * (p * p)) / 100000);
}

// The least speed of engine speed rule 2 (T, km/h), from the rated power, the power uphill
// and the size factor k.
float power_rule_threshold(float driving_power, float power_up, float rated_engine_speed,
                           float vdd) {
  const float rated_kw = store(driving_power * 0.7355 / 0.7);  // Pr
  const float power_kw = store(power_up * 0.7355);             // Pk
  float size = store(rated_kw * 0.03 + 1.5);                   // k
  if (size < 4) size = 4;
  if (size > 10) size = 10;
  return store(3.6 * (div(vdd * 1100.0, rated_engine_speed / 0.75) +
                      div(1.8, (double(size) - 1.5) * rated_kw) * vdd * power_kw));
}

}  // namespace

FuelStage compute_fuel(const InputVector& v, const SpeedStage& speed) {
  const float vehicle_class = v(13);
  const float driving_power = v(29);
  const float rated_engine_speed = v(34);
  const float first_fuel_factor = v(35);
  const float second_fuel_factor = v(36);
  const FuelCoefficients coef{v(88), v(89), v(90), v(91), v(92), v(93), v(94), v(95)};
  const float lowest_negative_power = v(96);
  const float engine_speed_rule = v(101);

  const double mass = speed.gross_mass;
  const double drag = speed.drag_factor;
  const float vu = speed.speed_up;
  const float vd = speed.speed_down;
  const float vdd = speed.drive_limit_down;
  const float mean = speed.mean_speed;
  const float pu = speed.uphill_share;

  FuelStage s;

  // Forces and power.
  s.grade_force_up = store(mass * speed.uphill_grade * kGravity);
  s.grade_force_down = store(mass * kGravity * speed.downhill_grade);
  s.rolling_force = store(mass * kGravity * speed.rolling_coefficient);
  s.air_force_up = store(drag * vu * vu);
  s.air_force_down = store(drag * vd * vd);
  s.resistance_up = store(double(s.grade_force_up) + s.rolling_force + s.air_force_up);
  s.resistance_down = store(-double(s.grade_force_down) + s.rolling_force + s.air_force_down);
  s.power_up = store(double(s.resistance_up) * vu / kWattsPerHp);
  s.power_down = store(double(s.resistance_down) * vd / kWattsPerHp);

  // Engine speed: both rules scale V(34) by a speed over 0.75 x 3.6 x vdd, the mean speed
  // or the rule's least speed when the mean is below it.
  const bool light_class = vehicle_class == 1 || vehicle_class == 2 || vehicle_class == 3;
  float n = rated_engine_speed;
  if (light_class && (engine_speed_rule == 1 || engine_speed_rule == 2)) {
    const float threshold = engine_speed_rule == 1 ? (vehicle_class == 1 ? 45.0f : 55.0f)
                                                   : power_rule_threshold(driving_power, s.power_up,
                                                                          rated_engine_speed, vdd);
    const float reference = mean < threshold ? threshold : mean;
    n = store(div(rated_engine_speed, double(vdd) * 2.7) * reference);
  }
  s.engine_speed = n;

  // Fuel rates; below V(96) the negative power counts as V(96).
  s.zero_power_rate =
      store(coef.constant + double(coef.speed) * n + coef.speed_sq * (double(n) * n));
  s.fuel_rate_up = positive_power_rate(coef, s.power_up, n, s.zero_power_rate);
  const float pd = s.power_down;
  if (pd >= 0) {
    s.fuel_rate_down = positive_power_rate(coef, pd, n, s.zero_power_rate);
  } else if (pd >= lowest_negative_power) {
    s.fuel_rate_down = negative_power_rate(coef, pd, s.zero_power_rate);
  } else {
    s.fuel_rate_down = negative_power_rate(coef, lowest_negative_power, s.zero_power_rate);
  }

  // Fuel per 1000 vehicle-km: each direction's rate over its speed, weighted by its share.
  s.fuel =
      store((div(double(s.fuel_rate_up) * pu, vu) + div((1 - double(pu)) * s.fuel_rate_down, vd)) *
            1000 * first_fuel_factor * second_fuel_factor);
  return s;
}

}  // namespace gux
