/*
 * Fills a grid of model results for two varied inputs and reads single cells back from it.
 * matrix_grid lays out the step values, which compute_matrix needs before it can run the model at
 * each pair. shown_cell works from the stored results alone, so switching the matrix or the
 * comparison cell needs no new run.
 */
#include "analyses/sensitivity_matrix.h"

#include "analyses/variable_steps.h"
#include "analyses/varied_inputs.h"

namespace gux {

SensitivityMatrix matrix_grid(const VariedInput& columns, const VariedInput& rows) {
  SensitivityMatrix m;
  m.columns = columns;
  m.rows = rows;
  for (int s = 1; s <= kGridSteps; ++s) {
    // Eight values span seven divisions: from 10 to 80, step 3 is 10 + 2 x 70 / 7 = 30.
    m.c[size_t(s)] = step_value(columns.minimum, columns.maximum, s, kGridSteps - 1);
    m.r[size_t(s)] = step_value(rows.minimum, rows.maximum, s, kGridSteps - 1);
  }
  return m;
}

void compute_matrix(SensitivityMatrix& matrix, DataSet& data, CostModel model,
                    const std::function<void(float, float)>& before_run) {
  VariedInputs kept(data);
  for (int i = 1; i <= kGridSteps; ++i) {
    for (int j = 1; j <= kGridSteps; ++j) {
      const float c = matrix.c[size_t(j)];
      const float r = matrix.r[size_t(i)];
      set_matrix_step(data, matrix.columns.input, c, matrix.rows.input, r);
      if (before_run) before_run(c, r);
      model(data.v, data.r);
      // The store takes the column step first, although the outer loop walks the rows.
      for (int k = 1; k <= kKeptResults; ++k) matrix.store.at(j, i, k) = data.r(k);
    }
  }
}

float shown_cell(const SensitivityMatrix& matrix, const MatrixView& view, int j, int i) {
  const int k = view.matrix + 1;
  const float value = matrix.store.at(j, i, k);
  if (!view.comparison) return value;
  // The comparison cell is also addressed column first; 120 against a base of 100 shows 20.
  return comparison_percent(value, matrix.store.at(view.column, view.row, k));
}

}  // namespace gux
