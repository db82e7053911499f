// The cost coefficients by regression: the cost breakdown, the cost per vehicle-km and the
// speed for roughness 2 to 20, and two curves fitted to cost against roughness, a
// quadratic and an exponential.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "analyses/least_squares.h"
#include "core/data_set.h"

namespace gux {

inline constexpr int kCoefficientsFirstIri = 2;
inline constexpr int kCoefficientsLastIri = 20;

struct CoefficientRow {
  float iri = 0;                   // V(4), m/km
  std::array<float, 11> shares{};  // R(26) to R(36): the cost components, % of the total
  float per_km = 0;                // R(13) / 1000, the cost per vehicle-km
  float cost = 0;                  // per_km rounded to 4 decimals, what the fits use
  float speed = 0;                 // R(12), km/h
};

struct CoefficientFits {
  Fit quadratic;    // cost = a + b IRI + c IRI^2
  Fit exponential;  // cost = EXP(a + b IRI): a and b in natural-log units
};

// V(4) = iri, the model, and the row's values.
CoefficientRow coefficient_row(DataSet& data, float iri);

// The quadratic fit of the rows' costs against roughness.
Fit quadratic_fit(std::span<const CoefficientRow> rows);
// The fit of the natural logarithm of the costs against roughness; a cost of 0 or less is
// Failure 5.
Fit exponential_fit(std::span<const CoefficientRow> rows);

struct CoefficientsTable {
  std::vector<CoefficientRow> rows;
  CoefficientFits fits;
};

// The 19 rows and both fits; the inputs are put back exactly and the model run once more.
CoefficientsTable coefficients_table(DataSet& data);

}  // namespace gux
