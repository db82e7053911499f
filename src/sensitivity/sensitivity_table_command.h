// Choice 2 of the tables menu: the one-variable sensitivity table.
#pragma once

#include "shell/app.h"

namespace gux {

// The variable choice, the table's range dialog, the comparison run, then the
// destination menu and one pass per destination chosen until it gives 0 (code 99 asks
// for the results to dump first). After every pass, and when the first answer is 0, the
// chosen input is put back and the model run again; a failure puts the inputs and
// results back exactly as they were.
void sensitivity_table(App& app);

}  // namespace gux
