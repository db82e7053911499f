#include "core/number_reading.h"

#include <cstdlib>
#include <string>

namespace gux {

float read_number(std::string_view text) { return std::strtof(std::string(text).c_str(), nullptr); }

}  // namespace gux
