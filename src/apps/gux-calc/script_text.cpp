#include "script_text.h"

#include <charconv>
#include <nlohmann/json.hpp>

namespace gux::calc {

std::string value_text(float value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string json_string(std::string_view utf8) {
  return nlohmann::json(utf8).dump();
}

}  // namespace gux::calc
