// The words of the matrix and chart commands that name what varies: an input by its list
// number with its range ("N:MIN:MAX"), and the numbers the screens' keys would choose,
// each checked as the interactive prompts check them.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "analyses/sensitivity_grid.h"

namespace gux::calc {

// One number as the numeric prompts read it; otherwise a usage error of `option`.
float strict_value(const std::string& option, const std::string& text);

// "N:MIN:MAX": the list number as typed (1 to 65 as the variable prompt takes it), the
// input it chooses and its range. A usage error of `option` otherwise.
struct VariedArgument {
  float typed = 0;
  VariedInput varied;
};
VariedArgument varied_argument(const std::string& option, const std::string& text);

// The matrix or chart number of --result: 1 to 69 as G takes it (rounded half to even).
int shown_number(const std::string& option, const std::string& text);

// The matrices or charts the numbers cover: the one of --result, or all 69.
std::pair<int, int> shown_span(std::optional<int> chosen);

// A whole number from 1 to `last`, for a comparison row, column or step.
int position_number(const std::string& option, const std::string& text, int last);

}  // namespace gux::calc
