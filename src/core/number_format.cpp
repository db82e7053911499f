#include "core/number_format.h"

#include <cstdio>

namespace gux {

std::string format_picture(std::string_view, std::span<const double>) { return {}; }
std::string format_picture(std::string_view picture, double value) {
  return format_picture(picture, std::span<const double>(&value, 1));
}
std::string free_number(float value) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.7g", double(value));
  return buf;
}
std::string free_format(float value) {
  return (value < 0 ? "" : " ") + free_number(value) + " ";
}
std::string plain_number(float value) { return (value < 0 ? "" : " ") + free_number(value); }
std::string csv_string(std::string_view text) { return "\"" + std::string(text) + "\""; }

}  // namespace gux
