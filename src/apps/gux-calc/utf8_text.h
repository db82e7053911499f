// Code page 437 text, as the data and language files hold it, turned into UTF-8 for
// standard output.
#pragma once

#include <string>
#include <string_view>

namespace gux::calc {

// Bytes below 128 are kept as they are; the upper half becomes its Unicode character.
std::string utf8_from_cp437(std::string_view text);

}  // namespace gux::calc
