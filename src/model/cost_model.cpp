/*
 * Chains the model's stages, handing each one's result to the later ones; only the last writes r.
 */
#include "model/cost_model.h"

#include "model/stages.h"

namespace gux {

void run_cost_model(const InputVector& v, ResultVector& r) {
  const SpeedStage speed = predict_speeds(v);
  const FuelStage fuel = compute_fuel(v, speed);
  const CostStage cost = compute_consumption(v, speed, fuel);
  assemble_results(v, speed, fuel, cost, r);
}

}  // namespace gux
