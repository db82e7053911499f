// The money of an appraisal. Per vehicle and year: what a trip over the section costs in
// the base and in an alternative, and the user benefit by the rule of a half. Per section
// and alternative, summed over vehicles: the net benefit stream of the alternative's
// increment over the base, its present values at the end of each year, and the ratios
// drawn from them. Money is in the currency and price basis of the vehicle files, at
// constant prices; rates are real and fractions (0.08 for 8 %).
#pragma once

#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "core/vectors.h"

namespace gux {

// A state's unit costs of one vehicle, per 1000 vehicle-km, from its results: the total
// R(13), the vehicle operating costs R(14) to R(17) and R(20) to R(24) (crew cost is an
// operating cost) and the time costs R(18) and R(19).
struct UnitCosts {
  double total = 0;
  double operating = 0;
  double time = 0;
};
UnitCosts unit_costs(const ResultVector& r);

// One vehicle on one section in one state and year.
struct TripState {
  UnitCosts costs;
  double length = 0;   // km
  double traffic = 0;  // vehicles a day
};

// One vehicle's year on a section: the trip costs c = R(13) / 1000 x length in the base
// (c0) and the alternative (c1), and the user benefit B = 365 x (c0 - c1) x (T0 + T1) / 2,
// with its operating and time parts (which add up to it within rounding).
struct VehicleYear {
  double trip_cost_base = 0;
  double trip_cost_alternative = 0;
  double benefit = 0;
  double operating_saving = 0;
  double time_saving = 0;
};
VehicleYear vehicle_year(const TripState& base, const TripState& alternative);

// The user benefits of one section and alternative, summed over vehicles, for years 1..N
// (index t - 1); or of a network, summed over sections.
class BenefitStream {
 public:
  explicit BenefitStream(int years = 0) { reset(years); }
  void reset(int years);
  int years() const { return int(benefit_.size()); }

  void add(int year, const VehicleYear& flow);
  void add(const BenefitStream& other);  // of the same years

  double benefit(int year) const { return benefit_[size_t(year - 1)]; }
  double operating_saving(int year) const { return operating_[size_t(year - 1)]; }
  double time_saving(int year) const { return time_[size_t(year - 1)]; }

 private:
  std::vector<double> benefit_, operating_, time_;
};

// What the agency spends on a section in one state: the works in year 0, the road
// maintenance of each year 1..N, and the works' value left at the end of year N.
struct AgencyCosts {
  double capital = 0;
  double road_maintenance = 0;
  double residual = 0;

  AgencyCosts& operator+=(const AgencyCosts& other);
};

// The alternative's agency costs minus the base's.
AgencyCosts agency_increment(const AgencyCosts& base, const AgencyCosts& alternative);

// NB(0) = -capital increment; NB(t) = B(t) - maintenance increment for t = 1..N, plus the
// residual increment in year N. `net_benefit` gets N + 1 values.
void net_benefits(const BenefitStream& benefits, const AgencyCosts& increment,
                  std::vector<double>& net_benefit);

// The figures of one alternative's increment over the base, discounted at the end of each
// year. A ratio whose denominator is 0 or less is NaN, and `reasons` says why, as the
// internal rate of return does when it has none.
struct AppraisalFigures {
  double pv_user_benefit = 0;
  double pv_operating_saving = 0;
  double pv_time_saving = 0;
  double pv_maintenance_saving = 0;  // of the base's maintenance over the alternative's
  double pv_residual = 0;
  double pv_capital = 0;
  double npv = 0;  // pv_user_benefit + pv_maintenance_saving + pv_residual - pv_capital
  // pv_user_benefit / (pv_capital - pv_maintenance_saving - pv_residual): above 1 exactly
  // when npv is above 0.
  double bcr = NAN;
  double npv_cost_ratio = NAN;  // npv / pv_capital
  double irr = NAN;
  // (B(1) - the maintenance increment) / the capital increment, undiscounted.
  double fyrr = NAN;
  // The relative changes at which npv reaches 0: of the user benefits (-npv /
  // pv_user_benefit, a fall where npv is positive) and of the capital and residual
  // together (npv / (pv_capital - pv_residual), a rise where npv is positive).
  double switch_benefits = NAN;
  double switch_capital = NAN;
  std::string reasons;  // "bcr: ...; irr: no sign change", empty when every figure is given
};

// The column of the first money value of `figures`, or of `benefits` in some year, that
// is beyond single precision; nullptr when every one fits.
const char* overflowing_money(const AppraisalFigures& figures, const BenefitStream& benefits,
                              const AgencyCosts& increment);

// The column of the first money value of one vehicle's year that is beyond single
// precision (the trip costs, then the benefit and its parts); nullptr when every one fits.
const char* overflowing_money(const VehicleYear& flow);

// The same of every vehicle's years of one alternative (`flows` by vehicle, then year 1..
// `years`): the first in the order of the cash flows' lines, year by year.
const char* overflowing_money(std::span<const VehicleYear> flows, int years);

AppraisalFigures appraise_stream(const BenefitStream& benefits, const AgencyCosts& increment,
                                 double discount_rate);

}  // namespace gux
