// How the sensitivity analyses set their chosen inputs for a step and put them back: the
// refresh or the V(9) update when V(8) (the curvature) is varied, and the model run once
// more with the user's inputs at the end.
#pragma once

#include <initializer_list>
#include <vector>

#include "analyses/varied_inputs.h"
#include "core/data_set.h"

namespace gux {

// The curvature, whose change moves the superelevation V(9) and, through the
// road-dependent refresh, the inputs that hang on the road.
inline constexpr int kCurvatureInput = 8;

// A row of the sensitivity table: V(p) = x; the road-dependent refresh when p is V(8).
void set_table_step(DataSet& data, int p, float x);

// The table's comparison run: V(p) = c; only the V(9) update when p is V(8).
void set_comparison_value(DataSet& data, int p, float c);

// A step of the chart: V(p) = x; the V(9) update when p is V(8).
void set_chart_step(DataSet& data, int p, float x);

// A cell of the matrix: V(p1) = x1, V(p2) = x2; the V(9) update when either is V(8).
void set_matrix_step(DataSet& data, int p1, float x1, int p2, float x2);

// The chosen inputs of one analysis with their saved values, held from the end of the
// range dialog to the end of the analysis.
//
// put_back() is the normal end of a pass or of the analysis. Should a failure unwind
// past the keeper instead, its destructor puts the inputs and the results back exactly
// as they were when it was made, so the user never loses the data set to a failed row.
class InputsKeeper {
 public:
  InputsKeeper(DataSet& data, std::initializer_list<int> chosen);

  // Each chosen V(p) = its saved value; the road-dependent refresh when one of them is
  // V(8); the cost model run on the inputs so restored. A failure of that run leaves the
  // data set to the destructor.
  void put_back();

 private:
  VariedInputs kept_;  // everything back exactly when a failure unwinds past the keeper
  DataSet& data_;
  std::vector<int> chosen_;
  std::vector<float> saved_;
};

}  // namespace gux
