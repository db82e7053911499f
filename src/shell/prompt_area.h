// The prompt area: rows 21 and 22 inside the menu box, where commands ask their questions.
#pragma once

#include <string_view>

#include "platform/screen.h"

namespace gux {

// Blanks rows 21 and 22 from column 2 to 78 in black, sets yellow on black and puts the
// cursor at row 21, column 3.
void prepare_prompt_area(Screen& screen);

// The answer to a yes/no question means yes when it starts with Y or y.
bool answered_yes(std::string_view answer);

// Blanks rows a to b (80 blanks each, black on black), then bright white on black.
void clear_rows(Screen& screen, int a, int b);

}  // namespace gux
