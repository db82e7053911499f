#include "script_text.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "platform/cp437_unicode.h"

namespace gux::calc {

std::string value_text(float value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string json_string(std::string_view utf8) {
  return nlohmann::json(utf8).dump();
}

std::string input_label_json(const LabelTables* labels, int input) {
  if (labels == nullptr) return "null";
  return json_string(cp437_to_utf8(label_piece(labels->input_label(input), 4, 63)));
}

std::string result_label_json(const LabelTables* labels, int result) {
  if (labels == nullptr) return "null";
  return json_string(cp437_to_utf8(label_piece(labels->result_label(result), 2, 61)));
}

}  // namespace gux::calc
