#include "model/cost_model.h"

#include "platform/failure.h"

namespace gux {

void run_cost_model(const InputVector&, ResultVector&) { throw Failure(11); }

}  // namespace gux
