// The line prompt: a prompt text, then one line typed by the user, echoed, ended by Enter.
#pragma once

#include <string>
#include <string_view>

#include "platform/screen.h"

namespace gux {

// Shows `prompt` unchanged at the cursor and reads the answer in the current colour.
// Backspace removes the last character, Esc empties the line; leading blanks of the
// answer are dropped.
std::string line_prompt(Screen& screen, std::string_view prompt);

}  // namespace gux
