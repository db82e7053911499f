/*
 * Turns floats and labels into text for machine-read output; without label tables, the label
 * writers put a JSON null where the string would stand.
 */
#include "script_text.h"

#include <charconv>

#include "core/script_names.h"

namespace gux::calc {

std::string value_text(float value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  // to_chars writes no terminating null, so the length comes from result.ptr.
  return std::string(buffer, result.ptr);
}

void write_input_label(JsonWriter& json, const LabelTables* labels, int input) {
  if (labels == nullptr) {
    json.null();
  } else {
    json.utf8_string(input_label_text(*labels, input));
  }
}

void write_result_label(JsonWriter& json, const LabelTables* labels, int result) {
  if (labels == nullptr) {
    json.null();
  } else {
    json.utf8_string(result_label_text(*labels, result));
  }
}

}  // namespace gux::calc
