// The defaults table of the ten vehicle classes, collect defaults, the road-dependent
// refresh and the refill after a load.
#pragma once

#include "core/data_set.h"

namespace gux {

inline constexpr int kDefaultRows = 51;
inline constexpr int kVehicleClasses = 10;

// D(row, c): row 1-51, class column 0-10 (column 0 holds zeros).
float default_value(int row, int class_column);

// The table column of a chosen class: rounded to the nearest whole number, halves to even; a class
// outside 0 to 10 reads column 0.
int class_column(float chosen_class);

// Collect defaults for class c (1-10), once the user has accepted: empties the title,
// sets V(13) and chosen class, copies the class's defaults, zeroes the vehicle data the
// user must supply, and runs the road-dependent refresh.
void collect_defaults(DataSet& data, int c);

// Re-derives V(31), V(82), V(83), V(85) from the chosen class, V(3) and V(11), and
// V(9) from V(8) and V(3).
void road_dependent_refresh(DataSet& data);
void road_dependent_refresh(InputVector& v, float chosen_class);

// V(9) from V(8) and V(3): 0.00012 x V(8) on paved, 0.00017 x V(8) on unpaved roads.
void derive_superelevation(InputVector& v);

// After a load: the chosen class becomes V(13); when V(99) or V(100) is 0, V(99) to
// V(101) take the class's defaults.
void refill_after_load(DataSet& data);

}  // namespace gux
