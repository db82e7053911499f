// The tables of this folder as the tables menu runs them: each through the table run, to
// the destinations the user picks until the destination menu gives 0.
#pragma once

#include "shell/app.h"

namespace gux {

void roughness_sensitivity_table(App& app);  // choice 1
void cost_coefficients_table(App& app);      // choice 6

}  // namespace gux
