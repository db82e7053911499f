/*
 * Restores the inputs first, because the model run reads them.
 */
#include "analyses/varied_inputs.h"

#include "model/cost_model.h"

namespace gux {

void VariedInputs::put_back() {
  data_.v = v_;
  run_cost_model(data_.v, data_.r);
}

}  // namespace gux
