/*
 * Tabulates how the cost changes with roughness, one block per curvature. For each block
 * start_block sets the curvature and measures the base cost, then row varies V(4) alone and
 * compares its total with that base. finish ends the pass once the rows are collected.
 */
#include "analyses/roughness_runs.h"

#include "core/defaults_table.h"
#include "model/cost_model.h"

namespace gux {

void RoughnessRun::start_block(float curvature) {
  curvature_ = curvature;
  data_.v(8) = curvature;
  derive_superelevation(data_.v);
  data_.v(4) = float(kRoughnessFirstIri);
  run_cost_model(data_.v, data_.r);
  // Each row divides by this base, so a block has to be started before its first row. With a base
  // of 400, a total of 500 is a change of 25 %.
  base_ = data_.r(13);
}

RoughnessRow RoughnessRun::row(float iri) {
  data_.v(4) = iri;
  run_cost_model(data_.v, data_.r);
  const ResultVector& r = data_.r;
  RoughnessRow row;
  row.curvature = curvature_;
  row.iri = iri;
  for (int k = 0; k < 11; ++k) row.shares[size_t(k)] = r(26 + k);
  row.total = r(13);
  row.speed = r(12);
  // The model never leaves a total of 0: it fails first.
  row.change = (row.total - base_) * 100 / base_;
  return row;
}

void RoughnessRun::finish() {
  kept_.put_back();
}

std::vector<RoughnessRow> roughness_rows(DataSet& data) {
  RoughnessRun run(data);
  std::vector<RoughnessRow> rows;
  for (float curvature : kRoughnessCurvatures) {
    run.start_block(curvature);
    for (int iri = kRoughnessFirstIri; iri <= kRoughnessLastIri; ++iri) {
      rows.push_back(run.row(float(iri)));
    }
  }
  run.finish();
  return rows;
}

}  // namespace gux
