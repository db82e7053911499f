// The model runs of an appraisal, all made through this one function, so that a model
// that runs many input vectors at once can take them over.
#pragma once

#include <span>

#include "core/vectors.h"

namespace gux {

// Runs the cost model on each of `inputs` into the result vector at the same place of
// `results`, and sets the failure code at that place of `failures`: 0 where the run
// costed, the code of the model's failure where it did not.
void run_appraisal_models(std::span<const InputVector> inputs, std::span<ResultVector> results,
                          std::span<int> failures);

}  // namespace gux
