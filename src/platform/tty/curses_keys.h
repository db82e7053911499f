// The function and cursor keys ncurses reports, as extended keys of the PC keyboard.
#pragma once

#include "platform/key.h"

namespace gux {

// The scan code given to a terminal key that has no meaning for the program.
inline constexpr int kUnmappedScan = 0xFF;

// The PC key of an ncurses key code (KEY_UP, KEY_F(1) ...): Enter and Backspace as
// their characters, the rest as extended keys. Keys the PC keyboard lacks come out as
// an extended key with a scan code the program does not use.
Key key_from_curses(int key_code);

// Teaches the current ncurses screen the Home and End sequences terminals commonly send,
// whatever its terminal description lists: tmux and screen send ESC [ 1 ~ and ESC [ 4 ~
// under any TERM, and terminal emulators differ among ESC [ H, ESC O H, ESC [ 7 ~ and
// their End forms. Without them the sequence arrives as Esc and characters.
void add_common_home_end_keys();

}  // namespace gux
