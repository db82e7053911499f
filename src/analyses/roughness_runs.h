// The runs of the roughness sensitivity table: the cost breakdown, the total cost per
// 1000 vehicle-km and the speed for roughness 2 to 15 at curvatures 0, 150 and 300.
#pragma once

#include <array>
#include <vector>

#include "analyses/varied_inputs.h"
#include "core/data_set.h"

namespace gux {

inline constexpr std::array<float, 3> kRoughnessCurvatures{0, 150, 300};
inline constexpr int kRoughnessFirstIri = 2;
inline constexpr int kRoughnessLastIri = 15;

struct RoughnessRow {
  float curvature = 0;             // V(8), degrees/km
  float iri = 0;                   // V(4), m/km
  std::array<float, 11> shares{};  // R(26) to R(36): the cost components, % of the total
  float total = 0;                 // R(13), per 1000 vehicle-km
  float speed = 0;                 // R(12), km/h
  float change = 0;                // % change of the total against IRI 2 at this curvature
};

// The inputs the table varies, over one pass. Construction keeps the data set; a failure
// that leaves the scope puts it back exactly; finish() ends a pass normally.
class RoughnessRun {
 public:
  explicit RoughnessRun(DataSet& data) : data_(data), kept_(data) {}

  // V(8) = curvature, V(9) derived from it, then the base total at V(4) = 2.
  void start_block(float curvature);
  // V(4) = iri, the model, and the row's values.
  RoughnessRow row(float iri);
  // The inputs exactly as they were (V(9) the user's, not derived again), and the model
  // once more.
  void finish();

 private:
  DataSet& data_;
  VariedInputs kept_;
  float curvature_ = 0;
  float base_ = 0;
};

// The 42 rows, block by block; the data set is put back as finish() puts it.
std::vector<RoughnessRow> roughness_rows(DataSet& data);

}  // namespace gux
