/*
 * Turns model results into money. Unit costs of the base and an alternative become one vehicle's
 * yearly benefit, the benefits add up in a stream by year, and the stream with the agency's
 * increment gives the present values and ratios. The cash flows by year are built in one place,
 * which both the rate of return and the overflow check use. The overflow checks test all values at
 * once and search for the column to name only when that test fails.
 */
#include "network/appraisal_streams.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "network/appraisal_irr.h"
#include "network/section_costing.h"

namespace gux {

namespace {

constexpr double kDaysAYear = 365;

// 365 x (c0 - c1) x Tm for unit costs u0 and u1 per 1000 vehicle-km, written as the unit
// saving over the alternative's vehicle-km plus the base's cost of the length it no
// longer drives: where the lengths agree it is the unit saving times the vehicle-km, as
// the sections command computes its annual saving, and a small saving on a long section
// is not lost in the difference of two large costs.
double half_rule(double u0, double u1, double length0, double length1, double mean_traffic) {
  // With u0 = 500, u1 = 400, lengths 10 and 8 and a mean traffic of 1000, days is 365000 and the
  // two terms are 0.1 x 2920000 = 292000 and 0.5 x 730000 = 365000. The sum, 657000, equals 365000
  // x (5 - 3.2), the difference of the trip costs.
  const double days = mean_traffic * kDaysAYear;
  return (u0 - u1) / 1000 * (length1 * days) + u0 / 1000 * ((length0 - length1) * days);
}

void append_reason(std::string& reasons, const char* reason) {
  if (!reasons.empty()) reasons += "; ";
  reasons += reason;
}

// numerator / denominator, or NaN with `reason` where the denominator is 0 or less.
double ratio(double numerator, double denominator, const char* reason, std::string& reasons) {
  // A NaN denominator fails this comparison too, so it also ends as NaN with the reason.
  if (denominator > 0) return numerator / denominator;
  append_reason(reasons, reason);
  return NAN;
}

}  // namespace

UnitCosts unit_costs(const ResultVector& r) {
  UnitCosts costs;
  costs.total = r(13);
  for (const int i : {14, 15, 16, 17, 20, 21, 22, 23, 24}) costs.operating += r(i);
  // Converted before the addition, so that the sum is made in double.
  costs.time = double(r(18)) + double(r(19));
  return costs;
}

VehicleYear vehicle_year(const TripState& base, const TripState& alternative) {
  VehicleYear flow;
  flow.trip_cost_base = base.costs.total / 1000 * base.length;
  flow.trip_cost_alternative = alternative.costs.total / 1000 * alternative.length;
  // The mean of the two traffics carries the rule of a half: the traffic an alternative adds
  // counts at half the saving.
  const double mean_traffic = (base.traffic + alternative.traffic) / 2;
  const auto saving = [&](double UnitCosts::*part) {
    return half_rule(base.costs.*part, alternative.costs.*part, base.length, alternative.length,
                     mean_traffic);
  };
  flow.benefit = saving(&UnitCosts::total);
  flow.operating_saving = saving(&UnitCosts::operating);
  flow.time_saving = saving(&UnitCosts::time);
  return flow;
}

void BenefitStream::reset(int years) {
  // A negative count gives an empty stream instead of wrapping to a huge size.
  const size_t n = size_t(years > 0 ? years : 0);
  benefit_.assign(n, 0);
  operating_.assign(n, 0);
  time_.assign(n, 0);
}

void BenefitStream::add(int year, const VehicleYear& flow) {
  const size_t t = size_t(year - 1);
  benefit_[t] += flow.benefit;
  operating_[t] += flow.operating_saving;
  time_[t] += flow.time_saving;
}

void BenefitStream::add(const BenefitStream& other) {
  // Runs over this stream's years, so `other` must have at least as many; a shorter one would be
  // read past its end.
  for (size_t t = 0; t < benefit_.size(); ++t) {
    benefit_[t] += other.benefit_[t];
    operating_[t] += other.operating_[t];
    time_[t] += other.time_[t];
  }
}

AgencyCosts& AgencyCosts::operator+=(const AgencyCosts& other) {
  capital += other.capital;
  road_maintenance += other.road_maintenance;
  residual += other.residual;
  return *this;
}

AgencyCosts agency_increment(const AgencyCosts& base, const AgencyCosts& alternative) {
  return {alternative.capital - base.capital, alternative.road_maintenance - base.road_maintenance,
          alternative.residual - base.residual};
}

// A capital increment of 100, maintenance of 5, a residual of 20 and benefits of 30 in each of 3
// years give -100, 25, 25, 45. With no years only the capital entry is left and the residual is
// dropped.
void net_benefits(const BenefitStream& benefits, const AgencyCosts& increment,
                  std::vector<double>& net_benefit) {
  const int years = benefits.years();
  net_benefit.resize(size_t(years) + 1);
  net_benefit[0] = -increment.capital;
  for (int t = 1; t <= years; ++t) {
    net_benefit[size_t(t)] = benefits.benefit(t) - increment.road_maintenance;
  }
  if (years > 0) net_benefit[size_t(years)] += increment.residual;
}

const char* overflowing_money(const AppraisalFigures& figures, const BenefitStream& benefits,
                              const AgencyCosts& increment) {
  const std::pair<double, const char*> totals[] = {
      {figures.pv_user_benefit, "pv_user_benefit"},
      {figures.pv_operating_saving, "pv_operating_saving"},
      {figures.pv_time_saving, "pv_time_saving"},
      {figures.pv_maintenance_saving, "pv_maintenance_saving"},
      {figures.pv_residual, "pv_residual"},
      {figures.pv_capital, "pv_capital"},
      {figures.npv, "npv"}};
  // The cash flows' undiscounted years.
  thread_local std::vector<double> net_benefit;
  net_benefits(benefits, increment, net_benefit);
  // One check of the largest magnitude first: a value that does not fit is rare.
  double largest = 0;
  // std::max keeps `largest` when the new value is NaN, so a NaN would pass unseen without this
  // flag.
  bool not_a_number = false;
  const auto see = [&](double value) {
    largest = std::max(largest, std::fabs(value));
    not_a_number = not_a_number || std::isnan(value);
  };
  // Year 0 of the cash flows needs no look of its own: it is pv_capital with the sign turned.
  for (const auto& total : totals) see(total.first);
  for (int t = 1; t <= benefits.years(); ++t) {
    see(benefits.benefit(t));
    see(benefits.operating_saving(t));
    see(benefits.time_saving(t));
    see(net_benefit[size_t(t)]);
  }
  if (!not_a_number && fits_float(largest)) return nullptr;
  // The order of this search decides the name returned: the totals come first, then each year's
  // columns, so an overflow in both is reported under the total.
  for (const auto& [value, name] : totals) {
    if (!fits_float(value)) return name;
  }
  for (int t = 1; t <= benefits.years(); ++t) {
    if (!fits_float(benefits.benefit(t))) return "user_benefit";
    if (!fits_float(benefits.operating_saving(t))) return "operating_saving";
    if (!fits_float(benefits.time_saving(t))) return "time_saving";
    if (!fits_float(net_benefit[size_t(t)])) return "net_benefit";
  }
  return nullptr;
}

const char* overflowing_money(const VehicleYear& flow) {
  const std::pair<double, const char*> values[] = {
      {flow.trip_cost_base, "trip_cost_base"},
      {flow.trip_cost_alternative, "trip_cost_alternative"},
      {flow.benefit, "user_benefit"},
      {flow.operating_saving, "operating_saving"},
      {flow.time_saving, "time_saving"}};
  for (const auto& [value, name] : values) {
    if (!fits_float(value)) return name;
  }
  return nullptr;
}

const char* overflowing_money(std::span<const VehicleYear> flows, int years) {
  // One check of the largest magnitude first: a value that does not fit is rare.
  double largest = 0;
  bool not_a_number = false;
  for (const VehicleYear& flow : flows) {
    for (const double value : {flow.trip_cost_base, flow.trip_cost_alternative, flow.benefit,
                               flow.operating_saving, flow.time_saving}) {
      largest = std::max(largest, std::fabs(value));
      not_a_number = not_a_number || std::isnan(value);
    }
  }
  if (!not_a_number && fits_float(largest)) return nullptr;
  // The vehicle count follows from the layout, which needs `years` entries for each vehicle. With
  // 3 years, vehicle 1 in year 2 is at 1 x 3 + 1 = 4.
  const size_t vehicles = years > 0 ? flows.size() / size_t(years) : 0;
  // The years are the outer loop although the entries lie by vehicle, so an overflow of a later
  // vehicle in year 1 is found before one of the first vehicle in year 2.
  for (int t = 1; t <= years; ++t) {
    for (size_t v = 0; v < vehicles; ++v) {
      if (const char* column = overflowing_money(flows[v * size_t(years) + size_t(t - 1)])) {
        return column;
      }
    }
  }
  return nullptr;
}

// At a rate of 0.1, benefits of 110 and 121 in two years are worth 100 each. With a capital of 150
// and no maintenance or residual, npv is 50, bcr 200 / 150 = 1.33, switch_benefits -50 / 200 =
// -0.25 and switch_capital 50 / 150 = 0.33.
AppraisalFigures appraise_stream(const BenefitStream& benefits, const AgencyCosts& increment,
                                 double discount_rate) {
  AppraisalFigures f;
  const int years = benefits.years();
  double compounded = 1;  // (1 + rate)^t, by repeated multiplication
  for (int t = 1; t <= years; ++t) {
    compounded *= 1 + discount_rate;
    f.pv_user_benefit += benefits.benefit(t) / compounded;
    f.pv_operating_saving += benefits.operating_saving(t) / compounded;
    f.pv_time_saving += benefits.time_saving(t) / compounded;
    f.pv_maintenance_saving += -increment.road_maintenance / compounded;
  }
  // After the loop `compounded` holds the factor of the last year, which is when the residual
  // falls due.
  if (years > 0) f.pv_residual = increment.residual / compounded;
  // Capital falls in year 0, so it is not discounted.
  f.pv_capital = increment.capital;
  f.npv = f.pv_user_benefit + f.pv_maintenance_saving + f.pv_residual - f.pv_capital;

  std::string& reasons = f.reasons;
  // Each ratio may add to `reasons`, so the order of these calls is the order of the text: bcr,
  // npv_cost_ratio, irr, fyrr, then the two switch values.
  f.bcr = ratio(f.pv_user_benefit, f.pv_capital - f.pv_maintenance_saving - f.pv_residual,
                "bcr: the net agency cost is not positive", reasons);
  f.npv_cost_ratio =
      ratio(f.npv, f.pv_capital, "npv_cost_ratio: the capital increment is not positive", reasons);
  thread_local std::vector<double> stream;  // kept from one call to the next
  net_benefits(benefits, increment, stream);
  const RateOfReturn irr = internal_rate_of_return(stream);
  f.irr = irr.rate;
  if (!irr.reason.empty()) append_reason(reasons, ("irr: " + irr.reason).c_str());
  // Without this test a stream of no years would be read at year 1, beyond its end.
  const double first_year = years > 0 ? benefits.benefit(1) - increment.road_maintenance : 0;
  f.fyrr =
      ratio(first_year, increment.capital, "fyrr: the capital increment is not positive", reasons);
  f.switch_benefits = ratio(-f.npv, f.pv_user_benefit,
                            "switch_benefits: the user benefit is not positive", reasons);
  f.switch_capital =
      ratio(f.npv, f.pv_capital - f.pv_residual,
            "switch_capital: the capital less the residual is not positive", reasons);
  return f;
}

}  // namespace gux
