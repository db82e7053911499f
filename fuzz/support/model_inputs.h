// Input vectors from the fuzzer's bytes for the model harnesses: a vehicle class whose
// defaults start the vector (0 for an empty vector), on a road with a year's use and prices,
// then changes, each an input number and a value (any finite float, or a small number).
#pragma once

#include <cmath>
#include <cstdint>

#include "core/data_set.h"
#include "core/defaults_table.h"
#include "support/data_sets.h"
#include "support/fuzz_check.h"

namespace gux::fuzz {

inline InputVector class_defaults(int vehicle_class) {
  DataSet data;
  if (vehicle_class > 0) {
    testing::set_road(data.v, {});
    collect_defaults(data, vehicle_class);
    testing::set_use(data.v, {});
    testing::set_prices(data.v);
  }
  return data.v;
}

// One change from the bytes: V(index) = value.
inline void change_input(FuzzInput& in, InputVector& v) {
  const int index = 1 + in.byte() % kInputCount;
  float value = 0;
  switch (in.byte() % 4) {
    case 0:
      value = in.raw<float>();
      break;
    case 1:
      value = float(std::int8_t(in.byte()));
      break;
    case 2:
      value = float(in.raw<std::uint16_t>()) / 16.0f;
      break;
    default:
      value = float(std::int16_t(in.raw<std::uint16_t>())) * 100.0f;
      break;
  }
  // The program's inputs are finite: typed values and file values are read as numbers.
  if (std::isfinite(value)) v(index) = value;
}

}  // namespace gux::fuzz
