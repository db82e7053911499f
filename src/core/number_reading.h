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

// A number typed as the new value of an input: read_number(), but a negative zero ("-0",
// or a negative value too small for single precision) is stored as plain zero, which
// free format and the data files both write as 0.
float read_typed_value(std::string_view text);

// A number as value entry stores it when typed: a negative zero becomes plain zero.
float typed_value(float number);

// True when the number at the start of `text` is followed by a comma and a digit, as in
// "4,5" or "1.234,5": a decimal comma, which read_number() would cut off unseen.
bool has_decimal_comma(std::string_view text);

}  // namespace gux
