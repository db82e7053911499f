#include "network/appraisal_section.h"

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
    for (size_t v = 0; v < vehicles_; ++v) {
      for (int t = 1; t <= years_; ++t) {
        const TripState trip_base{unit_costs(year_results(0, v, t)), base.length, traffic(0, v, t)};
        const TripState trip{unit_costs(year_results(a + 1, v, t)), state.length,
                             traffic(a + 1, v, t)};
        VehicleYear& flow = flows_[(a * vehicles_ + v) * size_t(years_) + size_t(t - 1)];
        flow = vehicle_year(trip_base, trip);
        alternative.benefits.add(t, flow);
      }
    }
    alternative.figures =
        appraise_stream(alternative.benefits, alternative.increment, period.discount_rate);
    const size_t alternative_flows = vehicles_ * size_t(years_);
    const char* column =
        overflowing_money(alternative.figures, alternative.benefits, alternative.increment);
    if (column == nullptr) {  // each vehicle's, as the cash flows write them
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

const ResultVector& SectionAppraisal::year_results(size_t state, size_t vehicle, int t) const {
  const Lane& l = lane(state, vehicle);
  return results_[l.first + size_t(l.runs.run_of_year[size_t(t - 1)])];
}

std::string SectionAppraisal::state_error(size_t state,
                                          std::span<const std::string> vehicle_names) const {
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
