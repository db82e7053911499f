/*
 * Runs the cost model at each whole roughness value and fits two curves to the rounded costs.
 * coefficients_table keeps the inputs while coefficient_row overwrites V(4) and the results in the
 * caller's data set, so each row copies its values out before the next run. Both fits read the
 * finished rows and never touch the data set.
 */
#include "analyses/cost_coefficients.h"

#include <cmath>

#include "analyses/varied_inputs.h"
#include "core/decimal_rounding.h"
#include "model/checked_math.h"
#include "model/cost_model.h"

namespace gux {

CoefficientRow coefficient_row(DataSet& data, float iri) {
  data.v(4) = iri;
  run_cost_model(data.v, data.r);
  const ResultVector& r = data.r;
  CoefficientRow row;
  row.iri = iri;
  for (int k = 0; k < 11; ++k) row.shares[size_t(k)] = r(26 + k);
  row.per_km = r(13) / 1000;
  row.cost = decimal_round(row.per_km, 4);
  row.speed = r(12);
  return row;
}

Fit quadratic_fit(std::span<const CoefficientRow> rows) {
  std::vector<Observation> data;
  for (const CoefficientRow& row : rows) {
    // At roughness 3 the regressors are 3 and 9, which keeps the quadratic linear in its
    // coefficients.
    data.push_back({row.cost, {row.iri, float(std::pow(row.iri, 2))}});
  }
  return least_squares_fit(data, 2);
}

Fit exponential_fit(std::span<const CoefficientRow> rows) {
  std::vector<Observation> data;
  for (const CoefficientRow& row : rows) {
    // The 0 is filler: with k = 1 the fit reads the first regressor alone.
    data.push_back({checked::store(checked::log(row.cost)), {row.iri, 0}});
  }
  return least_squares_fit(data, 1);
}

CoefficientsTable coefficients_table(DataSet& data) {
  VariedInputs kept(data);
  CoefficientsTable table;
  for (int iri = kCoefficientsFirstIri; iri <= kCoefficientsLastIri; ++iri) {
    table.rows.push_back(coefficient_row(data, float(iri)));
  }
  table.fits.quadratic = quadratic_fit(table.rows);
  table.fits.exponential = exponential_fit(table.rows);
  kept.put_back();
  return table;
}

}  // namespace gux
