/*
 * Writes the chosen values into data.v first and re-derives afterwards, because the helpers work
 * on that same vector; the table step alone runs the full road-dependent refresh, the others only
 * derive_superelevation().
 */
#include "analyses/variable_steps.h"

#include "core/defaults_table.h"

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

}  // namespace gux
