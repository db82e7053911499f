// The line prompt: a prompt text, then one line typed by the user, echoed, ended by Enter.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/screen.h"

namespace gux {

// The longest answer a line prompt takes unless told otherwise; later characters are
// not taken.
inline constexpr std::size_t kLongestAnswer = 255;

// An answer the prompt does not take: Enter then beeps and the text stays to be corrected.
using RefusedAnswer = bool (*)(std::string_view answer);

// Shows `prompt` unchanged at the cursor and reads the answer in the current colour, at
// most `longest` characters. Backspace removes the last character, Esc empties the line,
// F1 shows the screen's help and then the prompt again; leading blanks of the answer are
// dropped.
std::string line_prompt(Screen& screen, std::string_view prompt,
                        std::size_t longest = kLongestAnswer, RefusedAnswer refused = nullptr);

}  // namespace gux
