#include "platform/tty/ncurses_terminal.h"

#include <ncurses.h>

namespace gux {

NcursesTerminal::NcursesTerminal() {}
NcursesTerminal::~NcursesTerminal() {}
void NcursesTerminal::present(const Framebuffer&, const CursorState&) {}
Key NcursesTerminal::read_key() { return Key::chr(13); }
void NcursesTerminal::beep() {}
void NcursesTerminal::click() {}

}  // namespace gux
