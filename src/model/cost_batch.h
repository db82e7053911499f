// The cost model over a batch of runs, in vector lanes: the same results and failures as
// run_cost_model, bit for bit, for each run. For the callers that cost many runs at once
// (the sections job, the appraisal, the Python module); the interactive program and the
// tables keep calling run_cost_model.
#pragma once

#include <span>

#include "core/vectors.h"

namespace gux {

// Costs run k from inputs[k] into results[k], for every k, as run_cost_model(inputs[k],
// results[k]) would: a run that succeeds writes R(2)..R(70) and sets failures[k] to 0; a
// run that fails sets failures[k] to the code run_cost_model throws (5, 6 or 11) and leaves
// results[k] as run_cost_model leaves it. Nothing is thrown for a failing run. The three
// spans have the same size; results may not overlap inputs. Runs are taken in blocks of
// lanes of the widest vectors the processor has (or one at a time where it has none), and
// any lane the vector path cannot hold to the scalar model's bits is run by run_cost_model.
// It keeps no state: threads may call it at once, each on its own spans.
void cost_batch(std::span<const InputVector> inputs, std::span<ResultVector> results,
                std::span<int> failures);

}  // namespace gux
