// The cost model: computes R(2) to R(70) from the input vector.
#pragma once

#include "core/vectors.h"

namespace gux {

// Reads only `v` and writes only R(2)..R(70) of `r`. An arithmetic failure throws
// Failure (5, 6 or 11) and leaves `r` as it was, except that a total cost of 0 writes
// R(2)..R(24) before failing with 11.
void run_cost_model(const InputVector& v, ResultVector& r);

}  // namespace gux
