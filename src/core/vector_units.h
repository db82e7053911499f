// The unit of each input and result, as the model reads and writes it, independent of the
// language file's wording; and which of the inputs describe the road.
#pragma once

#include <string_view>

namespace gux {

// The unit of V(i), or an empty text for a switch, a count-free factor or a label line.
std::string_view input_unit(int i);

// The unit of R(i), or an empty text.
std::string_view result_unit(int i);

// Whether V(i) belongs to the road section (page 1) rather than to the vehicle.
constexpr bool is_road_input(int i) {
  return i >= 1 && i <= 12;
}

}  // namespace gux
