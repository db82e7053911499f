#include "platform/tty/curses_keys.h"

#include "platform/tty/curses_api.h"

namespace gux {

Key key_from_curses(int key_code) {
  switch (key_code) {
    case KEY_ENTER:
      return Key::chr(ascii::kEnter);
    case KEY_BACKSPACE:
      return Key::chr(ascii::kBackspace);
    case KEY_UP:
      return Key::ext(scan::kUp);
    case KEY_DOWN:
      return Key::ext(scan::kDown);
    case KEY_LEFT:
      return Key::ext(scan::kLeft);
    case KEY_RIGHT:
      return Key::ext(scan::kRight);
    case KEY_HOME:
    case KEY_A1:
      return Key::ext(scan::kHome);
    case KEY_END:
    case KEY_C1:
      return Key::ext(scan::kEnd);
    case KEY_PPAGE:
    case KEY_A3:
      return Key::ext(scan::kPgUp);
    case KEY_NPAGE:
    case KEY_C3:
      return Key::ext(scan::kPgDn);
    case KEY_B2:
      return Key::ext(76);  // the keypad's centre key
    case KEY_IC:
      return Key::ext(scan::kInsert);
    case KEY_DC:
      return Key::ext(scan::kDelete);
    case KEY_BTAB:
      return Key::ext(15);  // Shift-Tab
    default:
      break;
  }
  if (key_code >= KEY_F(1) && key_code <= KEY_F(10)) {
    return Key::ext(scan::kF1 + (key_code - KEY_F(1)));
  }
  if (key_code == KEY_F(11)) return Key::ext(0x85);
  if (key_code == KEY_F(12)) return Key::ext(0x86);
  return Key::ext(kUnmappedScan);
}

}  // namespace gux
