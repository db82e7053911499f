// Speed prediction: the five limiting speeds, their combination into the speeds uphill and
// downhill, and the mean speed over the section.
#include <cmath>

#include "model/checked_math.h"
#include "model/stages.h"

namespace gux {

namespace {

using checked::cube_root;
using checked::div;
using checked::pow;
using checked::reciprocal_pow;
using checked::sqrt;
using checked::store;

constexpr float kNoLimit = 1E+35f;
// Curvature in degrees/km to radius in m: 180000 / 3.14 with 3.14 held in single precision.
constexpr double kRadiusPerCurvature = 57324.8388;

}  // namespace

float drive_limit_downhill(float b, float cd) {
  const float discriminant = store(double(b) * b + double(cd) * cd * cd);  // X
  if (discriminant > 0) {
    const float s = store(sqrt(discriminant));
    if (double(s) - b >= 0) return store(cube_root(double(s) + b) - cube_root(double(s) - b));
    return store(cube_root(double(s) + b) + cube_root(double(b) - s));
  }
  // Three real roots: the trigonometric solution, arc cosine written through the arc tangent.
  const float r = store(2 * sqrt(-double(cd)));
  const float x = store(div(-2, double(cd) * r) * b);
  const float t = store((1.570796 - std::atan(div(x, sqrt(1 - double(x) * x)))) / 3);
  const float y1 = store(r * std::cos(double(t)));
  const float y2 = store(r * std::cos(t + 2.094));
  const float y3 = store(r * std::cos(t + 4.189));
  float root = y1;
  if (y2 > y1 && y2 > y3) root = y2;
  if (y3 > y2 && y3 > y1) root = y3;
  return root;
}

SpeedStage predict_speeds(const InputVector& v) {
  const float roughness = v(4);
  const float uphill_gradient = v(5);
  const float downhill_gradient = v(6);
  const float uphill_percent = v(7);
  const float curvature = v(8);
  const float superelevation = v(9);
  const float altitude = v(10);
  const float empty_mass = v(27);
  const float load = v(28);
  const float driving_power = v(29);
  const float braking_power = v(30);
  const float desired_speed_kmh = v(31);
  const float drag_coefficient = v(32);
  const float frontal_area = v(33);
  const float side_friction_empty = v(82);
  const float side_friction_loss = v(83);
  const float roughness_speed_constant = v(84);
  const float desired_speed_factor = v(85);
  const float beta = v(86);
  const float bias = v(87);
  const float rolling_constant = v(99);
  const float rolling_roughness = v(100);
  const float fixed_speed_switch = v(102);
  const float fixed_speed_kmh = v(103);

  SpeedStage s;

  // Road and vehicle quantities.
  s.roughness_count = store(13 * double(roughness));
  s.uphill_grade = store(uphill_gradient / 100.0);
  s.downhill_grade = store(downhill_gradient / 100.0);
  s.uphill_share = store(uphill_percent / 100.0);
  s.rolling_coefficient =
      store(rolling_constant / 100.0 + double(rolling_roughness) * roughness / 10000);
  // At sea level the pressure ratio is 1, and so is its power.
  const double pressure_ratio = 1 - 2.26 * altitude / 100000;
  s.air_density = store(1.225 * (pressure_ratio == 1 ? 1 : pow(pressure_ratio, 4.255)));
  s.gross_mass = store(double(empty_mass) + load);
  s.drag_factor = store(s.air_density * 0.5 * drag_coefficient * frontal_area);
  const float f = s.rolling_coefficient;
  const float mass = s.gross_mass;
  const float drag = s.drag_factor;

  // Drive-limited speeds: A v^3 + g M (f + grade) v = 736 P, solved in closed form.
  const float b = store(div(driving_power, 2.0 * drag) * kWattsPerHp);
  const float cu = store(div(mass * (double(f) + s.uphill_grade), 3.0 * drag) * kGravity);
  const float du = store(sqrt(double(b) * b + double(cu) * cu * cu));
  s.drive_limit_up = store(cube_root(double(du) + b) - cube_root(double(du) - b));
  const float cd = store(div(mass * (double(f) - s.downhill_grade), 3.0 * drag) * kGravity);
  s.drive_limit_down = drive_limit_downhill(b, cd);

  // Braking-limited speed downhill: only a slope steeper than the rolling resistance needs it.
  const double net_slope = double(f) - s.downhill_grade;
  if (net_slope >= 0) {
    s.braking_limit = kNoLimit;
  } else {
    s.braking_limit = store(div(-double(braking_power) * kWattsPerHp, net_slope * mass * kGravity));
  }

  // Curvature-limited speed; a straight road leaves radius and side friction at 0.
  if (curvature == 0) {
    s.curvature_limit = kNoLimit;
  } else {
    s.curve_radius = store(div(kRadiusPerCurvature, curvature));
    s.side_friction = store(side_friction_empty - double(side_friction_loss) * load / 10000);
    s.curvature_limit =
        store(sqrt((double(s.side_friction) + superelevation) * s.curve_radius * kGravity));
  }

  // Roughness-limited and desired speed.
  s.roughness_limit = store(div(roughness_speed_constant, s.roughness_count * 0.0882));
  s.desired_speed = store(double(desired_speed_kmh) * desired_speed_factor / 3.6);

  // Combination of the limits, shared terms first; braking acts downhill only.
  const double inverse_beta = div(1, beta);
  auto term = [inverse_beta](float speed) { return reciprocal_pow(speed, inverse_beta); };
  // Terms are taken one at a time, left to right, so a failure is the first one met.
  const double curvature_term = term(s.curvature_limit);
  const double roughness_term = term(s.roughness_limit);
  const double desired_term = term(s.desired_speed);
  const float shared = store(curvature_term + roughness_term + desired_term);  // K
  const double drive_up_term = term(s.drive_limit_up);
  float vu = store(div(bias, pow(drive_up_term + shared, beta)));
  const double drive_down_term = term(s.drive_limit_down);
  // No braking and no curve have the same limit, 1E+35, and so the same term.
  const double braking_term =
      s.braking_limit == s.curvature_limit ? curvature_term : term(s.braking_limit);
  float vd = store(div(bias, pow(drive_down_term + braking_term + shared, beta)));

  // Mean speed: the harmonic mean weighted by the shares of travel.
  const float pu = s.uphill_share;
  float mean = store(div(3.6, div(pu, vu) + div(1 - double(pu), vd)));

  // A fixed speed keeps the predicted ratio of the two speeds.
  if (fixed_speed_switch == 1) {
    const float ratio = store(div(vu, vd));
    vu = store(((1 - double(pu)) * ratio + pu) * fixed_speed_kmh / 3.6);
    vd = store(div(vu, ratio));
    mean = fixed_speed_kmh;
  }
  s.speed_up = vu;
  s.speed_down = vd;
  s.mean_speed = mean;
  return s;
}

}  // namespace gux
