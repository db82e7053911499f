// Numbers and strings in the documents written for scripts (csv, json).
#pragma once

#include <string>
#include <string_view>

#include "core/labels.h"

namespace gux::calc {

// The shortest text that reads back to the same float: "0.5", "-3", "1e+07".
std::string value_text(float value);

// A JSON string literal, quotes included, of UTF-8 text.
std::string json_string(std::string_view utf8);

// A label as a JSON string (UTF-8): an input's characters 4 to 63, a result's 2 to 61;
// null when there are no labels.
std::string input_label_json(const LabelTables* labels, int input);
std::string result_label_json(const LabelTables* labels, int result);

}  // namespace gux::calc
