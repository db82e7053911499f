// The frames and rules the screens draw with code page 437 line characters, drawn in the
// screen's current colour. Frames leave their inside as it was.
#pragma once

#include <string_view>

#include "platform/screen.h"

namespace gux {

enum class BoxLine { kSingle, kDouble };

// The frame of a box whose corners stand at (top, left) and (bottom, right).
void draw_box_frame(Screen& screen, int top, int left, int bottom, int right,
                    BoxLine line = BoxLine::kSingle);

// `length` horizontal line characters from (row, col).
void draw_horizontal_rule(Screen& screen, int row, int col, int length,
                          BoxLine line = BoxLine::kSingle);

// A caption set into a rule from (row, col): character 179, the text, character 179.
void draw_rule_caption(Screen& screen, int row, int col, std::string_view caption);

}  // namespace gux
