// The prompt area: rows 21 and 22 inside the menu box, where commands ask their questions.
#pragma once

#include "platform/screen.h"

namespace gux {

// Blanks rows 21 and 22 from column 2 to 78 in black, sets yellow on black and puts the
// cursor at row 21, column 3.
void prepare_prompt_area(Screen& screen);

// Blanks rows a to b (80 blanks each, black on black), then bright white on black.
void clear_rows(Screen& screen, int a, int b);

}  // namespace gux
