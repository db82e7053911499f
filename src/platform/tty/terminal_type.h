// Whether the terminal type TERM names can show a full screen.
#pragma once

namespace gux {

// Reads the terminfo entry of TERM for the terminal on `fd`. Throws std::runtime_error,
// with a message for the user, when there is none, or when the terminal cannot place the
// cursor (TERM=dumb, a hard-copy or generic type): the program would otherwise draw its
// screens as one long line.
void check_terminal_type(int fd);

// The terminfo string capability `name` of the current terminal, or null when it has none.
const char* terminfo_string(const char* name);

}  // namespace gux
