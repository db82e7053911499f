// The follow-ups of value entry: what the program derives from a page-1 input whose value
// the user changed. The one rule for the shell's dialog, the sections costing and the
// Python module.
#pragma once

#include "core/data_set.h"

namespace gux {

// What follows a change of V(index): after the surface V(3) or the speed reduction V(11),
// with a class from 1 to 11 chosen, the road-dependent refresh; after V(3) or the
// curvature V(8), the superelevation V(9). Any other input derives nothing.
void follow_up_change(DataSet& data, int index);
// Whether a change of V(index) may derive anything: V(3), V(8) and V(11).
inline bool has_follow_up(int index) {
  return index == 3 || index == 8 || index == 11;
}
// The same on inputs `v` with the class `chosen_class`.
void follow_up_change(InputVector& v, float chosen_class, int index);

// Stores an accepted `value` in V(index) as value entry does: the follow-ups run only when
// the stored value changes, since the inputs that hang on it may hold values the user typed.
void enter_value(DataSet& data, int index, float value);

}  // namespace gux
