// Sensitivity runs with models whose results are laid out by hand, shared by the tests of
// the runs and of the files written from them.
#pragma once

#include "analyses/sensitivity_chart.h"
#include "analyses/sensitivity_matrix.h"
#include "core/data_set.h"

namespace gux {

// R(13) = x, R(14) = x + 36, R(16) = x + 60, R(2) = 0, R(3) = x x x: over the steps -30
// to 30 chart 12 runs from -30 to 30, chart 13 from 6 to 66, chart 15 from 30 to 90 and
// chart 1 is 0 throughout.
inline void chart_model(const InputVector& v, ResultVector& r) {
  const float x = v(4);
  for (int k = 1; k <= kKeptResults; ++k) r(k) = float(k);
  r(2) = 0;
  r(3) = x * x;
  r(13) = x;
  r(14) = x + 36;
  r(16) = x + 60;
}

inline SensitivityChart hand_chart() {
  DataSet data;
  SensitivityChart chart = chart_steps({4, -30, 30});
  compute_chart(chart, data, chart_model);
  return chart;
}

// R(k) = (k - 13) + V(4) / 10 + 2 V(5): over columns 100 to 800 and rows 0 to 70 the cell
// (j, i) of matrix 12, R(13), is 10 j + 20 (i - 1), and its percentage against the cell in
// row 2, column 3 (50) is 20 j + 40 (i - 1) - 100, all exact in single precision.
inline void grid_model(const InputVector& v, ResultVector& r) {
  for (int k = 1; k <= kKeptResults; ++k) r(k) = float(k - 13) + v(4) / 10 + 2 * v(5);
}

inline SensitivityMatrix hand_matrix() {
  DataSet data;
  SensitivityMatrix m = matrix_grid({4, 100, 800}, {5, 0, 70});
  compute_matrix(m, data, grid_model);
  return m;
}

}  // namespace gux
