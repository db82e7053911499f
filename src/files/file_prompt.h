// The question the file commands ask in the prompt area: a text on row 21, the answer
// typed at row 22, column 2.
#pragma once

#include <string>
#include <string_view>

#include "platform/screen.h"

namespace gux {

// Prepares the prompt area, writes `question` at row 21, column 3 and ends the line, then
// reads the answer with the line prompt " " at row 22, column 2; blanks before and after
// the answer are dropped.
std::string ask_in_prompt_area(Screen& screen, std::string_view question);

// The name in upper case, as the Replace question shows it (ASCII letters only).
std::string upper_case(std::string_view name);

// The Replace question for a file that exists, at the cursor: the beep, "Replace NAME?
// (Y/N) " and one more blank, the answer on the same line. Only the whole answer Y or y
// means replace.
bool ask_replace(Screen& screen, const std::string& name);

}  // namespace gux
