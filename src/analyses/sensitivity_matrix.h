// The two-variable sensitivity matrix: two inputs over an 8 x 8 grid, the cost model run
// at every grid point with 70 results kept from each run, and the values one matrix shows.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "analyses/sensitivity_grid.h"
#include "analyses/sensitivity_rows.h"
#include "core/data_set.h"

namespace gux {

inline constexpr int kGridSteps = 8;

// Results by (column step j, row step i, result index k), each index from 0 as the store
// is laid out; j and i from 1 to 8 and k from 1 to 70 are filled.
class MatrixStore {
 public:
  static constexpr int kSteps = kGridSteps + 1;
  static constexpr int kResults = 73;

  float at(int j, int i, int k) const { return values_.at(offset(j, i, k)); }
  float& at(int j, int i, int k) { return values_.at(offset(j, i, k)); }

 private:
  static size_t offset(int j, int i, int k) {
    return (size_t(j) * kSteps + size_t(i)) * kResults + size_t(k);
  }
  std::vector<float> values_ = std::vector<float>(size_t(kSteps * kSteps * kResults), 0.0f);
};

struct SensitivityMatrix {
  VariedInput columns;                    // the first input, p1
  VariedInput rows;                       // the second input, p2
  std::array<float, kGridSteps + 1> c{};  // column values c(1) to c(8); c[0] unused
  std::array<float, kGridSteps + 1> r{};  // row values r(1) to r(8)
  MatrixStore store;
};

// What the matrix screen shows: matrix m (R(m + 1)), the comparison switch and the
// comparison cell in row I, column J.
struct MatrixView {
  int matrix = kShownOnEntry;
  bool comparison = false;
  int row = 1;
  int column = 1;
};

// The grid values of both inputs, with nothing computed yet.
SensitivityMatrix matrix_grid(const VariedInput& columns, const VariedInput& rows);

// The 64 runs, row by row and within a row column by column: V(p1) = c(j), V(p2) = r(i),
// the V(9) update when either is V(8), the model, R(1) to R(70) kept. `before_run` is
// called with both values before each run (the progress display). The data set is left
// at the last grid point, for the caller to put back; a failed run puts the inputs and
// results back exactly as they were before the first run and goes on up.
void compute_matrix(SensitivityMatrix& matrix, DataSet& data, CostModel model = run_cost_model,
                    const std::function<void(float, float)>& before_run = {});

// The value of cell (j, i) as the view shows it: the kept result, or with the switch on
// its percentage difference from the comparison cell.
float shown_cell(const SensitivityMatrix& matrix, const MatrixView& view, int j, int i);

}  // namespace gux
