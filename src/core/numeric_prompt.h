// The strict numeric prompt: one line that must hold one number, asked again with
// "Redo from start" until it does. The prompts of the sensitivity analyses use it.
#pragma once

#include <optional>
#include <string_view>

#include "platform/screen.h"

namespace gux {

// The value of an answer that holds exactly one number, blanks around it allowed: an
// optional sign, digits with at most one decimal point, and an optional exponent (E or D,
// either case, an optional sign and digits). A blank answer is 0. Anything else (a second
// item, trailing text, a number beyond the single-precision range) is no number.
std::optional<float> parse_strict_number(std::string_view answer);

// Writes `prompt` at the cursor and reads one line in the current colour. An answer that
// is no number writes a line end, "Redo from start" and another line end, and the prompt
// is shown again. The cursor stays after the accepted answer, on its line.
float numeric_prompt(Screen& screen, std::string_view prompt);

// The line prompt for an answer read as a number by read_number(): an answer with a
// decimal comma ("4,5") beeps at Enter and stays on the line to be corrected.
std::string number_line_prompt(Screen& screen, std::string_view prompt);

// A line end, "Redo from start" and another line end: what an answer that is no number
// gives before the prompt is shown again.
void redo_from_start(Screen& screen);

}  // namespace gux
