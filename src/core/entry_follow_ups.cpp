/*
 * Stores an entered value and, when it differs from the old one, re-derives the inputs that depend
 * on it.
 */
#include "core/entry_follow_ups.h"

#include "core/defaults_table.h"

namespace gux {

void follow_up_change(DataSet& data, int index) {
  follow_up_change(data.v, data.chosen_class, index);
}

void follow_up_change(InputVector& v, float chosen_class, int index) {
  const float c = chosen_class;
  if ((index == 3 || index == 11) && c > 0 && c < 12) road_dependent_refresh(v, c);
  // Still needed for V(3) when no class is chosen, as the refresh above is then skipped.
  if (index == 3 || index == 8) derive_superelevation(v);
}

void enter_value(DataSet& data, int index, float value) {
  const bool changed = value != data.v(index);
  data.v(index) = value;
  if (changed) follow_up_change(data, index);
}

}  // namespace gux
