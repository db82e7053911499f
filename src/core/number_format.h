// The three renderings of numbers: format pictures, free format and comma-separated items.
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace gux {

// Renders each value into the next numeric field of `picture`, copying its literal text;
// the picture starts again when values outnumber fields, and output stops in front of
// the first field left without a value.
//
// A field is a run of '#' (digit positions), ',' before the point (thousands separators,
// one position each), at most one '.', and optionally "^^^^" for exponent form. A field
// starts at a '#' or at a '.' followed by '#'. "_x" is a literal x; every other character
// is copied. A result too wide for its field is written in full after a '%'. Values are
// rounded from their exact binary value, halves away from zero. A value that is not
// finite is Failure 6.
std::string format_picture(std::string_view picture, std::span<const double> values);
std::string format_picture(std::string_view picture, double value);
std::string format_picture(std::string_view picture, std::initializer_list<double> values);

// The digits of free format without any blank: ".5", "-3", "1000000", "3.6E+35".
// At most 7 significant digits; exponent notation when fixed notation would need more
// than 7 digit positions. This is also the comma-separated item of a number.
std::string free_number(float value);

// Free format: a blank (or '-') before the number and a blank after it: " .5 ".
std::string free_format(float value);

// Free format without the trailing blank: " .5".
std::string plain_number(float value);

// The free_number text when it reads back to the very same float, otherwise the same
// style with 8 or 9 significant digits, the fewest that read back bit for bit. Data
// files use it so that saving and loading never changes a value.
std::string exact_number(float value);

// A string as a comma-separated item: between double quotes, a quote inside it doubled
// so that the item reads back whole.
std::string csv_string(std::string_view text);

}  // namespace gux
