// The fleet list as the fleet table reads it: the texts of its cells and the rows that take
// part in a computation.
#pragma once

#include <string>
#include <string_view>

#include "shell/app.h"

namespace gux {

inline constexpr int kFleetNameWidth = 35;
inline constexpr int kFleetAdtWidth = 15;

// The text without its leading blanks, without its trailing blanks, without either.
std::string without_leading_blanks(std::string_view text);
std::string without_trailing_blanks(std::string_view text);
std::string without_blanks_around(std::string_view text);

// The text filled up with blanks to `width` characters (a longer one stays as it is).
std::string padded(std::string_view text, int width);

// The value of an ADT text, read as typed numbers are ("12abc" is 12, "abc" 0); a number
// beyond single precision counts as not a number, 0.
float adt_value(std::string_view text);

// A row takes part when its file name is not empty and its ADT is above 0.
bool row_taken(const FleetListRow& row);

// True when no row of the list names a file.
bool no_file_named(const ShellState& shell);

}  // namespace gux
