#include "network/appraisal_section.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/failure_messages.h"
#include "network/appraisal_model_runs.h"
#include "network/section_costing.h"

namespace gux {

namespace {

// Why the model cannot run `data` in any year, as Compute refuses it; empty when it can.
std::string refusal_of(const DataSet& data) {
  SectionCost cost;
  refuse_as_compute(data, cost);
  return section_error(cost);
}

// Copies an input vector through the C library's copy: the copy the compiler writes in
// place for a vector of this size (rep movsq) takes about three times as long, and an
// appraisal copies one for every run.
void copy_inputs(InputVector& to, const InputVector& from) {
  static void* (*const volatile library_copy)(void*, const void*, size_t) = ::memcpy;
  library_copy(&to, &from, sizeof(InputVector));
}

}  // namespace

void SectionAppraisal::appraise(std::span<const AppraisalState> states,
                                std::span<const std::string> vehicle_names,
                                const AppraisalPeriod& period) {
  years_ = period.years;
  vehicles_ = vehicle_names.size();
  lanes_.resize(states.size() * vehicles_);
  size_t runs = 0;  // inputs_ keeps its vectors from one section to the next

  // Every run of every state, vehicle and distinct roughness, for one call of the model.
  for (size_t s = 0; s < states.size(); ++s) {
    const AppraisalState& state = states[s];
    for (size_t v = 0; v < vehicles_; ++v) {
      Lane& lane = lanes_[s * vehicles_ + v];
      const DataSet& data = state.vehicles[v];
      traffic_by_year(state.traffic[v], state.growth[v], years_, lane.traffic);
      lane.refusal = refusal_of(data);
      lane.first = runs;
      if (!lane.refusal.empty()) {
        lane.roughness.assign(size_t(years_), data.v(4));
        lane.runs.plan({});
        continue;
      }
      roughness_by_year(data.v(4), state.progression, years_, lane.roughness);
      lane.runs.plan(lane.roughness);
      for (const float roughness : lane.runs.roughness) {
        if (runs == inputs_.size()) inputs_.emplace_back();
        copy_inputs(inputs_[runs], data.v);
        inputs_[runs++](4) = roughness;
      }
    }
  }
  results_.resize(runs);
  failures_.resize(runs);
  run_appraisal_models(std::span<const InputVector>(inputs_).first(runs), results_, failures_);
  // Each run's unit costs once, for every year and alternative that uses it.
  costs_.resize(runs);
  for (size_t r = 0; r < runs; ++r) costs_[r] = unit_costs(results_[r]);

  const std::string base_error = state_error(0, vehicle_names);
  const size_t count = states.empty() ? 0 : states.size() - 1;
  alternatives_.resize(count);
  flows_.resize(count * vehicles_ * size_t(years_));
  values_.resize(count);
  for (size_t a = 0; a < count; ++a) {
    AlternativeAppraisal& alternative = alternatives_[a];
    const AppraisalState& base = states[0];
    const AppraisalState& state = states[a + 1];
    alternative.error =
        base_error.empty() ? state_error(a + 1, vehicle_names) : "base: " + base_error;
    alternative.increment = agency_increment(base.agency, state.agency);
    alternative.benefits.reset(years_);
    alternative.figures = AppraisalFigures{};
    values_[a] = {alternative.increment.capital, 0, alternative.failed()};
    if (alternative.failed()) continue;
    // The largest magnitude of the vehicles' money, and whether any is NaN: a value beyond
    // single precision is rare, and only then are they searched in order.
    double largest = 0;
    bool not_a_number = false;
    for (size_t v = 0; v < vehicles_; ++v) {
      const Lane& lane_base = lane(0, v);
      const Lane& lane_alternative = lane(a + 1, v);
      for (int t = 1; t <= years_; ++t) {
        const size_t year = size_t(t - 1);
        const TripState trip_base{
            costs_[lane_base.first + size_t(lane_base.runs.run_of_year[year])], base.length,
            lane_base.traffic[year]};
        const TripState trip{
            costs_[lane_alternative.first + size_t(lane_alternative.runs.run_of_year[year])],
            state.length, lane_alternative.traffic[year]};
        VehicleYear& flow = flows_[(a * vehicles_ + v) * size_t(years_) + year];
        flow = vehicle_year(trip_base, trip);
        alternative.benefits.add(t, flow);
        for (const double value : {flow.trip_cost_base, flow.trip_cost_alternative, flow.benefit,
                                   flow.operating_saving, flow.time_saving}) {
          largest = std::max(largest, std::fabs(value));
          not_a_number = not_a_number || std::isnan(value);
        }
      }
    }
    alternative.figures =
        appraise_stream(alternative.benefits, alternative.increment, period.discount_rate);
    const size_t alternative_flows = vehicles_ * size_t(years_);
    const char* column =
        overflowing_money(alternative.figures, alternative.benefits, alternative.increment);
    if (column == nullptr && (not_a_number || !fits_float(largest))) {
      // each vehicle's, as the cash flows write them
      column = overflowing_money(
          std::span<const VehicleYear>(flows_).subspan(a * alternative_flows, alternative_flows),
          years_);
    }
    if (column != nullptr) {
      // Beyond single precision: an error line, as a run the model refuses is.
      alternative.error = overflow_error(column);
      alternative.figures = AppraisalFigures{};
      values_[a].failed = true;
      continue;
    }
    values_[a].npv = alternative.figures.npv;
  }
  best_ = best_alternative(values_);
}

std::string SectionAppraisal::state_error(size_t state,
                                          std::span<const std::string> vehicle_names) const {
  // Most states have neither a refusal nor a failed run: one look at each lane's runs.
  bool any = false;
  for (size_t v = 0; v < vehicles_; ++v) {
    const Lane& l = lane(state, v);
    any = any || !l.refusal.empty();
    for (size_t r = 0; r < l.runs.roughness.size(); ++r) any = any || failures_[l.first + r] != 0;
  }
  if (!any) return {};
  for (int t = 1; t <= years_; ++t) {
    for (size_t v = 0; v < vehicles_; ++v) {
      const Lane& l = lane(state, v);
      std::string why;
      if (!l.refusal.empty()) {
        why = l.refusal;
      } else if (const int code = failures_[l.first + size_t(l.runs.run_of_year[size_t(t - 1)])];
                 code != 0) {
        why = failure_summary(code);
      } else {
        continue;
      }
      return "year " + std::to_string(t) + ", " + vehicle_names[v] + ": " + why;
    }
  }
  return {};
}

}  // namespace gux
