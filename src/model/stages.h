// The three stages of the cost model and the quantities each hands on. Each stage reads
// the input vector and the earlier stages; only the assembly writes results.
#pragma once

#include "core/vectors.h"

namespace gux {

// The constants all three stages use: gravity in m/s2 and the watts of a metric hp.
inline constexpr double kGravity = 9.81;
inline constexpr double kWattsPerHp = 736;

// Speeds in m/s unless marked km/h.
struct SpeedStage {
  float roughness_count = 0;      // Q, counts
  float uphill_grade = 0;         // gu, fraction
  float downhill_grade = 0;       // gd, fraction
  float uphill_share = 0;         // pu, fraction
  float rolling_coefficient = 0;  // f
  float air_density = 0;          // rho, kg/m3
  float gross_mass = 0;           // M, kg
  float drag_factor = 0;          // A, kg/m
  float drive_limit_up = 0;       // vdu
  float drive_limit_down = 0;     // vdd
  float braking_limit = 0;        // vb, 1E+35 when no brakes are needed
  float side_friction = 0;        // fr, 0 on a straight road
  float curve_radius = 0;         // rc, m, 0 on a straight road
  float curvature_limit = 0;      // vc, 1E+35 on a straight road
  float roughness_limit = 0;      // vr
  float desired_speed = 0;        // vw
  float speed_up = 0;             // vu, after the fixed-speed step
  float speed_down = 0;           // vd, after the fixed-speed step
  float mean_speed = 0;           // S, km/h
};

// Forces in N, powers in metric hp, fuel rates in fuel-rate units.
struct FuelStage {
  float grade_force_up = 0;    // Fgu
  float grade_force_down = 0;  // Fgd, positive
  float rolling_force = 0;     // Fr
  float air_force_up = 0;      // Fau
  float air_force_down = 0;    // Fad
  float resistance_up = 0;     // Fu
  float resistance_down = 0;   // Fd
  float power_up = 0;          // Pu
  float power_down = 0;        // Pd, negative when braking
  float engine_speed = 0;      // n, rpm
  float zero_power_rate = 0;   // u0 (R(60) is u0 / 100000)
  float fuel_rate_up = 0;      // qu
  float fuel_rate_down = 0;    // qd
  float fuel = 0;              // per 1000 vehicle-km
};

// Quantities per 1000 vehicle-km unless marked otherwise. The tread-wear quantities stay
// 0 for classes 1 to 4.
struct CostStage {
  float wheel_resistance_sq = 0;  // Fsq, N2
  float wheel_load = 0;           // Wl, N
  float tread_wear_rate = 0;      // tw
  float retreads = 0;             // nr
  float tread_life = 0;           // tl
  float tire_rate = 0;            // et, equivalent new tires per tire
  float tires = 0;
  float oil = 0;
  float crew_hours = 0;
  float passenger_hours = 0;
  float cargo_hours = 0;
  float annual_km = 0;     // akm, km/year
  float life = 0;          // service life, years
  float parts = 0;         // pc, % of the new vehicle price
  float labour = 0;        // lab, hours
  float depreciation = 0;  // % of the new vehicle price
  float interest = 0;      // % of the new vehicle price
};

SpeedStage predict_speeds(const InputVector& v);

// The drive-limited speed downhill: the largest real root v of v^3 + 3 cd v - 2 b = 0, by
// cube roots or, with three real roots, by the trigonometric solution.
float drive_limit_downhill(float b, float cd);
FuelStage compute_fuel(const InputVector& v, const SpeedStage& speed);
CostStage compute_consumption(const InputVector& v, const SpeedStage& speed, const FuelStage& fuel);

// Writes R(2)..R(70). A total cost of 0 writes R(2)..R(24) and then fails with
// division by zero; every other failure leaves `r` unchanged.
void assemble_results(const InputVector& v, const SpeedStage& speed, const FuelStage& fuel,
                      const CostStage& cost, ResultVector& r);

}  // namespace gux
