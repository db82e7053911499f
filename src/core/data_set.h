// The user's data set: report title, inputs, results and the chosen vehicle class.
#pragma once

#include <string>
#include <vector>

#include "core/vectors.h"

namespace gux {

struct DataSet {
  std::string title;       // the report title
  InputVector v;           // V(1..108)
  ResultVector r;          // R(1..72)
  float chosen_class = 0;  // 0 = none, otherwise 1 to 10 (V(13) holds a copy)

  // The Clear command: everything back to zero and the title empty.
  void clear() {
    title.clear();
    v.clear();
    r.clear();
    chosen_class = 0;
  }
};

// The inputs the cost model cannot run without: V(4), V(52), V(53), V(55), V(63)
// and a chosen vehicle class.
inline bool inputs_complete(const DataSet& d) {
  return d.v(4) != 0 && d.v(52) != 0 && d.v(53) != 0 && d.v(55) != 0 && d.v(63) != 0 &&
         d.chosen_class != 0;
}

// The inputs inputs_complete() needs that are zero, in index order; 13 stands for the
// chosen class.
inline std::vector<int> missing_inputs(const DataSet& d) {
  std::vector<int> missing;
  for (const int i : {4, 13, 52, 53, 55, 63}) {
    if (i == 13 ? d.chosen_class == 0 : d.v(i) == 0) missing.push_back(i);
  }
  return missing;
}

// Input pages 3 to 9 describe a vehicle: their values are entered once a class is chosen.
inline bool vehicle_needed_first(const DataSet& d, int page) {
  return page >= 3 && d.chosen_class == 0;
}
// What is said to an entry there without one.
inline constexpr const char* kVehicleFirstMessage =
    "Select a vehicle in page 2 before using this option.";

// A fixed speed asked for (V(102) = 1) without a speed (V(103) = 0).
inline bool fixed_speed_missing(const InputVector& v) {
  return v(102) == 1 && v(103) == 0;
}

}  // namespace gux
