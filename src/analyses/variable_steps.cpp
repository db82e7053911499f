#include "analyses/variable_steps.h"

#include <algorithm>

#include "core/defaults_table.h"
#include "model/cost_model.h"

namespace gux {

void set_table_step(DataSet& data, int p, float x) {
  data.v(p) = x;
  if (p == kCurvatureInput) road_dependent_refresh(data);
}

void set_comparison_value(DataSet& data, int p, float c) {
  data.v(p) = c;
  if (p == kCurvatureInput) derive_superelevation(data.v);
}

void set_chart_step(DataSet& data, int p, float x) {
  data.v(p) = x;
  if (p == kCurvatureInput) derive_superelevation(data.v);
}

void set_matrix_step(DataSet& data, int p1, float x1, int p2, float x2) {
  data.v(p1) = x1;
  data.v(p2) = x2;
  if (p1 == kCurvatureInput || p2 == kCurvatureInput) derive_superelevation(data.v);
}

InputsKeeper::InputsKeeper(DataSet& data, std::initializer_list<int> chosen)
    : kept_(data), data_(data), chosen_(chosen) {
  for (int p : chosen_) saved_.push_back(data.v(p));
}

void InputsKeeper::put_back() {
  for (size_t k = 0; k < chosen_.size(); ++k) data_.v(chosen_[k]) = saved_[k];
  if (std::find(chosen_.begin(), chosen_.end(), kCurvatureInput) != chosen_.end()) {
    road_dependent_refresh(data_);
  }
  run_cost_model(data_.v, data_.r);
}

}  // namespace gux
