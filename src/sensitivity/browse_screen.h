// What the matrix and chart screens share: the frame with its key legend, the arrows
// legend of the comparison, the list pages of the 69 results, the G prompt, the keys that
// move between results, and the Working notice's progress lines.
#pragma once

#include <optional>
#include <string_view>

#include "core/labels.h"
#include "platform/key.h"
#include "platform/screen.h"

namespace gux {

// Clears the screen; row 1: 80 characters 196 in red with the caption set in from column
// 3 in bright white; rows 21 and 22: the key legend in black on white. Ends in bright
// white on black.
void draw_browse_frame(Screen& screen, std::string_view caption);

// Rows 21 and 22: the key legend in black on white, again after an error screen of a
// save or print stood there. Ends in bright white on black.
void draw_key_legend(Screen& screen);

// The label of V(p) from character 4 at row `row`, column 1, and V(p) with "#####.##" at
// column 70, under the Working notice; shown at once.
void show_progress_label(Screen& screen, const LabelTables& labels, int row, int p);
void show_progress_value(Screen& screen, int row, float value);

// Row 23: `legend` in black on white while the comparison is on, otherwise cleared. Ends
// in bright white on black.
void show_arrows_legend(Screen& screen, bool comparison, std::string_view legend);

// Six pages listing the results 1 to 69 under `caption` (" The available matrixes are: "),
// each number in free format with characters 2 to 61 of its result's label from column
// 15, each page ending with " Press <Enter> to continue " in blinking bright white at row
// 19, column 50 and a key.
void show_result_list(Screen& screen, const LabelTables& labels, std::string_view caption);

// Rows 3 to 20 cleared and `prompt` at row 10, column 5: the number typed when it names
// a result (rounded half to even, 1 to 69), otherwise `current`.
int ask_go_number(Screen& screen, std::string_view prompt, int current);

// The result number after PgUp, PgDn, Home or End (kept within 1 to 69); none for any
// other key.
std::optional<int> paged_number(Key key, int current);

// The letter of a key in upper case, or 0 for an extended key.
int key_letter(Key key);

}  // namespace gux
