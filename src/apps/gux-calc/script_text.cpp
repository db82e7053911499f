/*
 * Writes floats and labels for scripts: value_text gives the digits, and the two label writers put
 * a piece of a label, or null, into an open JsonWriter.
 */
#include "script_text.h"

#include <charconv>

namespace gux::calc {

std::string value_text(float value) {
  // The shortest form of a float takes at most 15 characters, as in "-1.17549435e-38", so to_chars
  // cannot run out of room.
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

void write_input_label(JsonWriter& json, const LabelTables* labels, int input) {
  if (labels == nullptr) {
    json.null();
  } else {
    json.cp437_string(label_piece(labels->input_label(input), 4, 63));
  }
}

void write_result_label(JsonWriter& json, const LabelTables* labels, int result) {
  if (labels == nullptr) {
    json.null();
  } else {
    json.cp437_string(label_piece(labels->result_label(result), 2, 61));
  }
}

}  // namespace gux::calc
