#include "network/appraisal_model_runs.h"

#include "model/cost_model.h"
#include "platform/failure.h"

namespace gux {

void run_appraisal_models(std::span<const InputVector> inputs, std::span<ResultVector> results,
                          std::span<int> failures) {
  for (size_t k = 0; k < inputs.size(); ++k) {
    failures[k] = 0;
    try {
      run_cost_model(inputs[k], results[k]);
    } catch (const Failure& failure) {
      failures[k] = failure.code();
    }
  }
}

}  // namespace gux
