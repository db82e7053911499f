// One section appraised with the cost model: a truck and a car over three years with
// roughness progression in the base and in two alternatives (one a realignment with
// generated traffic and a residual value), worked out from the model's own runs at the
// roughness of each year by the textbook formulas; refusals of the model in the base and
// in an alternative.
#include "network/appraisal_section.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "model/cost_model.h"
#include "support/data_sets.h"

namespace gux {
namespace {

const std::vector<std::string> kVehicles = {"truck", "car"};

DataSet truck() {
  return testing::vehicle_on_road(8, {.paved = 1});
}
DataSet car() {
  return testing::vehicle_on_road(2, {.paved = 1});
}

// The state of a section for the truck and the car, with its roughness in year 1.
AppraisalState state(float roughness, RoughnessProgression progression, double length,
                     std::vector<double> traffic, AgencyCosts agency) {
  AppraisalState s;
  s.vehicles = {truck(), car()};
  for (DataSet& data : s.vehicles) data.v(4) = roughness;
  s.length = length;
  s.traffic = std::move(traffic);
  s.growth = {0.03, 0.05};
  s.progression = progression;
  s.agency = agency;
  return s;
}

// R(13) of `data` at `roughness`, with its time part R(18) + R(19) and the rest.
struct Costs {
  double total, time, operating;
};
Costs model_costs(DataSet data, double roughness) {
  data.v(4) = float(roughness);
  run_cost_model(data.v, data.r);
  const ResultVector& r = data.r;
  return {r(13), double(r(18)) + r(19),
          double(r(14)) + r(15) + r(16) + r(17) + r(20) + r(21) + r(22) + r(23) + r(24)};
}

void expect_close(double actual, double expected, const std::string& what) {
  EXPECT_NEAR(actual, expected, 1e-9 * std::abs(expected) + 1e-6) << what;
}

TEST(SectionAppraisal, OverThreeYearsWithProgressionInEveryStateIsWorkedOutByHand) {
  // Base: 6 m/km rising 10 % and 0.2 a year: 6, 6.8, 7.66, 3 km, traffic 200 and 1000
  // growing 3 % and 5 %, maintenance 4000 a year. Overlay: 2.5 rising 5 % and 0.1 a year:
  // 2.5, 2.725, 2.95625, capital 200 000, maintenance 1000. Realignment: 2 m/km without
  // progression, 2.4 km, 10 % more traffic, capital 900 000, residual 250 000.
  const std::vector<AppraisalState> states = {
      state(6, {0.1, 0.2}, 3, {200, 1000}, {.capital = 0, .road_maintenance = 4000}),
      state(2.5f, {0.05, 0.1}, 3, {200, 1000}, {.capital = 200000, .road_maintenance = 1000}),
      state(2, {}, 2.4, {220, 1100},
            {.capital = 900000, .road_maintenance = 1000, .residual = 250000}),
  };
  const std::vector<std::vector<double>> roughness = {
      {6, 6.8, 7.66}, {2.5, 2.725, 2.95625}, {2, 2, 2}};
  SectionAppraisal appraisal;
  appraisal.appraise(states, kVehicles, {.discount_rate = 0.12, .years = 3});
  ASSERT_EQ(appraisal.alternatives(), 2u);

  const std::vector<DataSet> vehicles = {truck(), car()};
  const std::vector<double> growth = {0.03, 0.05};
  for (size_t a = 1; a <= 2; ++a) {
    const AppraisalState& s = states[a];
    const AlternativeAppraisal& result = appraisal.alternative(a - 1);
    ASSERT_EQ(result.error, "") << a;
    double pv_benefit = 0, pv_time = 0, pv_operating = 0;
    std::vector<double> net = {-s.agency.capital};
    for (int t = 1; t <= 3; ++t) {
      double benefit = 0, time = 0, operating = 0;
      for (size_t v = 0; v < 2; ++v) {
        EXPECT_EQ(appraisal.roughness(0, v, t), float(roughness[0][size_t(t - 1)]));
        EXPECT_EQ(appraisal.roughness(a, v, t), float(roughness[a][size_t(t - 1)]));
        const Costs base = model_costs(vehicles[v], roughness[0][size_t(t - 1)]);
        const Costs alt = model_costs(vehicles[v], roughness[a][size_t(t - 1)]);
        const double t0 = states[0].traffic[v] * std::pow(1 + growth[v], t - 1);
        const double t1 = s.traffic[v] * std::pow(1 + growth[v], t - 1);
        expect_close(appraisal.traffic(a, v, t), t1, "traffic");
        const double c0 = base.total / 1000 * 3, c1 = alt.total / 1000 * s.length;
        const VehicleYear& flow = appraisal.flow(a - 1, v, t);
        expect_close(flow.trip_cost_base, c0, "c0");
        expect_close(flow.trip_cost_alternative, c1, "c1");
        const double b = 365 * (c0 - c1) * (t0 + t1) / 2;
        expect_close(flow.benefit, b, "B");
        const double time_saving =
            365 * (base.time / 1000 * 3 - alt.time / 1000 * s.length) * (t0 + t1) / 2;
        expect_close(flow.time_saving, time_saving, "time");
        const double operating_saving =
            365 * (base.operating / 1000 * 3 - alt.operating / 1000 * s.length) * (t0 + t1) / 2;
        expect_close(flow.operating_saving, operating_saving, "operating");
        benefit += b;
        time += time_saving;
        operating += operating_saving;
      }
      EXPECT_GT(benefit, 0);
      pv_benefit += benefit / std::pow(1.12, t);
      pv_time += time / std::pow(1.12, t);
      pv_operating += operating / std::pow(1.12, t);
      net.push_back(benefit + 3000 + (t == 3 ? s.agency.residual : 0));
    }
    const AppraisalFigures& f = result.figures;
    const double pv_maintenance = 3000 * (1 / 1.12 + 1 / std::pow(1.12, 2) + 1 / std::pow(1.12, 3));
    const double pv_residual = s.agency.residual / std::pow(1.12, 3);
    const double npv = pv_benefit + pv_maintenance + pv_residual - s.agency.capital;
    expect_close(f.pv_user_benefit, pv_benefit, "pv_user_benefit");
    expect_close(f.pv_time_saving, pv_time, "pv_time_saving");
    expect_close(f.pv_operating_saving, pv_operating, "pv_operating_saving");
    // R(13) is the sum of its parts in float: the two savings add up within its rounding.
    EXPECT_NEAR(f.pv_operating_saving + f.pv_time_saving, f.pv_user_benefit,
                2e-7 * f.pv_user_benefit);
    expect_close(f.pv_maintenance_saving, pv_maintenance, "pv_maintenance_saving");
    expect_close(f.pv_residual, pv_residual, "pv_residual");
    expect_close(f.npv, npv, "npv");
    expect_close(f.fyrr, net[1] / s.agency.capital, "fyrr");
    // At the rate of return the net benefits are worth nothing.
    double at_irr = 0;
    for (size_t t = 0; t < net.size(); ++t) at_irr += net[t] / std::pow(1 + f.irr, double(t));
    EXPECT_NEAR(at_irr, 0, 1e-6 * s.agency.capital) << f.irr;
  }
  // The overlay pays (its NPV about +51 000), the realignment does not (about -206 000).
  EXPECT_GT(appraisal.alternative(0).figures.npv, 0);
  EXPECT_LT(appraisal.alternative(1).figures.npv, 0);
  EXPECT_EQ(appraisal.best(), 0);
}

TEST(SectionAppraisal, ARefusalOfTheModelIsTheErrorOfTheAlternativeOrOfEveryOne) {
  AppraisalState base = state(6, {}, 3, {200, 1000}, {});
  AppraisalState overlay = state(3, {0.1, 0}, 3, {200, 1000}, {.capital = 1000});
  AppraisalState broken = overlay;
  broken.vehicles[1].v(32) = 0;  // the car's drag coefficient: a division by zero
  AppraisalState incomplete = overlay;
  incomplete.vehicles[0].v(63) = 0;  // the truck has no price

  SectionAppraisal appraisal;
  appraisal.appraise(std::vector<AppraisalState>{base, broken, overlay, incomplete}, kVehicles,
                     {.discount_rate = 0.08, .years = 3});
  ASSERT_EQ(appraisal.alternatives(), 3u);
  EXPECT_EQ(appraisal.alternative(0).error, "year 1, car: Error --> Division by zero (error 11)");
  EXPECT_EQ(appraisal.alternative(1).error, "");
  EXPECT_EQ(appraisal.alternative(2).error,
            "year 1, truck: Note: The vehicle operating costs cannot be computed until all input "
            "pages are filled. Missing: V63.");
  // A failed alternative is never the best, however large the NPV it would have.
  EXPECT_EQ(appraisal.best(), appraisal.alternative(1).figures.npv > 0 ? 1 : -1);

  // A base the model refuses leaves no alternative anything to be measured against.
  base.vehicles[0].v(32) = 0;
  appraisal.appraise(std::vector<AppraisalState>{base, overlay}, kVehicles,
                     {.discount_rate = 0.08, .years = 3});
  EXPECT_EQ(appraisal.alternative(0).error,
            "base: year 1, truck: Error --> Division by zero (error 11)");
  EXPECT_EQ(appraisal.best(), -1);
}

TEST(SectionAppraisal, AnAlternativeLikeTheBaseGainsNothingButWhatTheAgencySaves) {
  // The same road with cheaper maintenance: no user benefit in any year.
  const AppraisalState base = state(4, {0.08, 0.1}, 2, {200, 1000}, {.road_maintenance = 500});
  const AppraisalState same = state(4, {0.08, 0.1}, 2, {200, 1000}, {});
  SectionAppraisal appraisal;
  appraisal.appraise(std::vector<AppraisalState>{base, same}, kVehicles,
                     {.discount_rate = 0, .years = 5});
  const AppraisalFigures& f = appraisal.alternative(0).figures;
  EXPECT_EQ(f.pv_user_benefit, 0);
  EXPECT_EQ(f.npv, 2500);
  EXPECT_EQ(appraisal.best(), 0);
}

TEST(SectionAppraisal, AMoneyValueOfOneVehicleBeyondSinglePrecisionIsTheAlternativesError) {
  // At 25 m/km on a road of 3.4e38 km a truck's trip costs more than single precision holds;
  // the benefits need not overflow: equal costs in both states, or almost no traffic.
  struct Case {
    double base_length, length;
    std::vector<double> traffic;
    const char* error;
  };
  for (const Case& c : std::vector<Case>{
           {3.4e38, 3.4e38, {200, 1000}, "trip_cost_base: Error --> Overflow (error 6)"},
           {1, 3.4e38, {1e-20, 1e-20}, "trip_cost_alternative: Error --> Overflow (error 6)"},
       }) {
    const AppraisalState base = state(25, {}, c.base_length, c.traffic, {});
    const AppraisalState works = state(25, {}, c.length, c.traffic, {.capital = 10});
    SectionAppraisal appraisal;
    appraisal.appraise(std::vector<AppraisalState>{base, works}, kVehicles,
                       {.discount_rate = 0.08, .years = 2});
    const AlternativeAppraisal& alternative = appraisal.alternative(0);
    EXPECT_EQ(alternative.error, c.error);
    EXPECT_TRUE(alternative.failed());
    EXPECT_EQ(alternative.figures.npv, 0) << "no figures";
    EXPECT_EQ(appraisal.best(), -1);
  }
}

}  // namespace
}  // namespace gux
