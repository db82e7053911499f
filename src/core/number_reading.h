// Reading a number from typed text: the number at its start ("12abc" reads 12), or 0.
#pragma once

#include <string_view>

namespace gux {

// Skips leading blanks and tabs, then reads the longest prefix made of an optional sign,
// digits, a decimal point with digits and an exponent (E or D, either case, an optional
// sign and digits); text that does not begin with a number reads as 0. The value is
// rounded to single precision, independently of the locale; one beyond that range is
// Failure 6, one too small for it reads as 0.
float read_number(std::string_view text);

}  // namespace gux
