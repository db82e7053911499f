// How the sensitivity analyses set their chosen inputs for a step: the refresh or the
// V(9) update when V(8) (the curvature) is varied. VariedInputs puts everything back.
#pragma once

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

}  // namespace gux
