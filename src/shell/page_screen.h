// The page screen: rows 1 to 19 of the main screen, one page of twelve labelled values
// of the input or result vector, in its frame with the page number and the display mode.
#pragma once

#include "shell/app.h"

namespace gux {

// Draws the current input or result page; leaves bright white on black, cursor at row 5.
void draw_page_screen(App& app);

// The boxes on row 4 that show the page number and the display mode, in bright white on
// black.
void draw_page_boxes(Screen& screen, bool input_page, int page);

}  // namespace gux
