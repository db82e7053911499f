/*
 * Builds the full inputs of one section, the base as state 0 and each alternative after it. Every
 * state starts again from the base's cells and inputs, and an alternative's own are laid over
 * them, so nothing passes from one alternative to the next. The merged inputs then go into every
 * vehicle's data set, with its traffic and growth beside them.
 */
#include "network/appraisal_states.h"

#include <algorithm>

namespace gux {

namespace {

// The inputs of `over` set over those of `under`: each input once, `over`'s value where
// both give it.
void merge_inputs(std::span<const int> under_inputs, std::span<const float> under_values,
                  std::span<const int> over_inputs, std::span<const float> over_values,
                  std::vector<int>& inputs, std::vector<float>& values) {
  inputs.assign(under_inputs.begin(), under_inputs.end());
  values.assign(under_values.begin(), under_values.end());
  for (size_t k = 0; k < over_inputs.size(); ++k) {
    // Inputs {4, 7} with values {3, 1} under inputs {7, 9} with values {2, 5} give {4, 7, 9} with
    // {3, 2, 5}: 7 is replaced in place, 9 appended.
    const auto at = std::find(inputs.begin(), inputs.end(), over_inputs[k]);
    if (at == inputs.end()) {
      inputs.push_back(over_inputs[k]);
      values.push_back(over_values[k]);
    } else {
      values[size_t(at - inputs.begin())] = over_values[k];
    }
  }
}

}  // namespace

// Holds a reference to `vehicles`, which must outlive this object; the growth options are read
// here once.
AppraisalStates::AppraisalStates(const std::vector<SectionVehicle>& vehicles,
                                 const std::vector<std::string>& vehicle_names,
                                 const AppraisalOptions& options)
    : vehicles_(vehicles), every_growth_(options.sections.traffic_growth) {
  for (const std::string& name : vehicle_names) {
    vehicle_growth_.push_back(vehicle_growth_of(options, name));
  }
}

// The span points into states_, so it holds only until the next build.
std::span<const AppraisalState> AppraisalStates::build(const StateSource& base,
                                                       std::span<const StateSource> alternatives) {
  const SectionRow& row = *base.row;
  const size_t vehicle_count = vehicles_.size();
  states_.resize(alternatives.size() + 1);
  for (size_t s = 0; s < states_.size(); ++s) {
    AppraisalState& state = states_[s];
    cells_ = *base.cells;
    const StateSource* own = s > 0 ? &alternatives[s - 1] : nullptr;
    if (own != nullptr) {
      cells_.set_over(*own->cells);
      merge_inputs(base.columns->inputs, row.values, own->columns->inputs, own->row->values,
                   inputs_, values_);
    } else {
      inputs_.assign(base.columns->inputs.begin(), base.columns->inputs.end());
      values_.assign(row.values.begin(), row.values.end());
    }
    // A negative column index means the alternative's columns give no length, and the base's
    // stands.
    state.length =
        own != nullptr && own->columns->length_column >= 0 ? own->row->length : row.length;
    state.vehicles.resize(vehicle_count);
    state.traffic.resize(vehicle_count);
    state.growth.resize(vehicle_count);
    for (size_t v = 0; v < vehicle_count; ++v) {
      DataSet& data = state.vehicles[v];
      // The data sets are kept from the last section, so both are restored before this section's
      // inputs are applied.
      data.v = vehicles_[v].data.v;
      data.chosen_class = vehicles_[v].data.chosen_class;
      apply_section_inputs(data, inputs_, values_);
      const bool own_traffic = own != nullptr && own->columns->traffic_columns[v] >= 0;
      state.traffic[v] = own_traffic ? own->row->traffic[v] : row.traffic[v];
      state.growth[v] = traffic_growth(cells_.growth[v], vehicle_growth_[v], every_growth_);
    }
    state.progression = cells_.progression();
    state.agency = cells_.agency();
  }
  return states_;
}

}  // namespace gux
