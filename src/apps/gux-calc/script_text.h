// Numbers and strings in the documents written for scripts (csv, json).
#pragma once

#include <string>
#include <string_view>

namespace gux::calc {

// The shortest text that reads back to the same float: "0.5", "-3", "1e+07".
std::string value_text(float value);

// A JSON string literal, quotes included, of UTF-8 text.
std::string json_string(std::string_view utf8);

}  // namespace gux::calc
