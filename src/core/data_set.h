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
inline bool inputs_complete(const InputVector& v, float chosen_class) {
  return v(4) != 0 && v(52) != 0 && v(53) != 0 && v(55) != 0 && v(63) != 0 && chosen_class != 0;
}
inline bool inputs_complete(const DataSet& d) {
  return inputs_complete(d.v, d.chosen_class);
}

// The inputs inputs_complete() needs that are zero, in index order; 13 stands for the
// chosen class.
inline std::vector<int> missing_inputs(const InputVector& v, float chosen_class) {
  std::vector<int> missing;
  for (const int i : {4, 13, 52, 53, 55, 63}) {
    if (i == 13 ? chosen_class == 0 : v(i) == 0) missing.push_back(i);
  }
  return missing;
}
inline std::vector<int> missing_inputs(const DataSet& d) {
  return missing_inputs(d.v, d.chosen_class);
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
