/*
 * Hands the three spans straight to cost_batch, which does the runs and sets failures.
 */
#include "network/appraisal_model_runs.h"

#include "model/cost_batch.h"

namespace gux {

void run_appraisal_models(std::span<const InputVector> inputs, std::span<ResultVector> results,
                          std::span<int> failures) {
  cost_batch(inputs, results, failures);
}

}  // namespace gux
