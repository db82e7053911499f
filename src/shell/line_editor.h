// The line editor: edits a fixed-length text field in place, with insert and overwrite.
#pragma once

#include <string>

#include "platform/line_prompt.h"
#include "platform/screen.h"

namespace gux {

// Exit codes: Enter 0, Up 1, Down -1, Esc 2, PgUp 3, PgDn 4, Tab 5.
inline constexpr int kEditEnter = 0, kEditUp = 1, kEditDown = -1, kEditEsc = 2, kEditPgUp = 3,
                     kEditPgDn = 4, kEditTab = 5;

// How the field takes the first key: as an edit of the text shown, or, for a text that
// only stands for an empty value, a typed character replaces the whole text.
enum class FirstKey { kEdits, kReplaces };

// The field starts at the cursor and is drawn in the current colours; its length never
// changes. F1 shows the screen's help, where it has some, and then the field again. Every
// ending key keeps the edits; with a text that `refused` refuses, an ending
// key beeps instead and the editing goes on. At the end the cursor is hidden at row 22,
// column 2.
int edit_line(Screen& screen, std::string& text, FirstKey first = FirstKey::kEdits,
              RefusedAnswer refused = nullptr);

}  // namespace gux
