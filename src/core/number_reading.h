// Reading a number from typed text: the number at its start ("12abc" reads 12), or 0.
#pragma once

#include <string_view>

namespace gux {

// Skips leading blanks, then reads an optional sign, digits, a decimal point and an
// exponent; text that does not begin with a number reads as 0. The value is held in
// single precision; one beyond that range is Failure 6.
float read_number(std::string_view text);

}  // namespace gux
