/*
 * Lookups here answer 0 whatever the arguments, and the other functions leave their data
 * untouched.
 */
#include "core/defaults_table.h"

namespace gux {

float default_value(int, int) { return 0; }
int class_column(float) { return 0; }
void collect_defaults(DataSet&, int) {}
void road_dependent_refresh(DataSet&) {}
void derive_superelevation(InputVector&) {}
void refill_after_load(DataSet&) {}

}  // namespace gux
