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
std::string format_picture(std::string_view picture, std::span<const double> values);
std::string format_picture(std::string_view picture, double value);

// The digits of free format without any blank: ".5", "-3", "1000000", "3.6E+35".
// This is also the comma-separated item of a number.
std::string free_number(float value);

// Free format: a blank (or '-') before the number and a blank after it: " .5 ".
std::string free_format(float value);

// Free format without the trailing blank: " .5".
std::string plain_number(float value);

// A string as a comma-separated item: between double quotes.
std::string csv_string(std::string_view text);

}  // namespace gux
