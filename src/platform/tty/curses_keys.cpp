/*
 * Translates ncurses key codes through a switch for the named keys and arithmetic for the first
 * ten function keys. Extra escape sequences are bound to KEY_HOME and KEY_END, so they come back
 * through that same switch. The bindings belong to the current ncurses screen, so newterm() must
 * have run first.
 */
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
  // Codes run consecutively here, so KEY_F(3) gives kF1 + 2. F11 and F12 lie outside that run, and
  // KEY_F(13) falls through to kUnmappedScan.
  if (key_code >= KEY_F(1) && key_code <= KEY_F(10)) {
    return Key::ext(scan::kF1 + (key_code - KEY_F(1)));
  }
  if (key_code == KEY_F(11)) return Key::ext(0x85);
  if (key_code == KEY_F(12)) return Key::ext(0x86);
  return Key::ext(kUnmappedScan);
}

void add_common_home_end_keys() {
  struct Binding {
    const char* sequence;
    int key_code;
  };
  // Several sequences can share one key code: define_key() adds each without dropping the others.
  static constexpr Binding kBindings[] = {
      {"\x1b[1~", KEY_HOME}, {"\x1b[7~", KEY_HOME}, {"\x1b[H", KEY_HOME}, {"\x1bOH", KEY_HOME},
      {"\x1b[4~", KEY_END},  {"\x1b[8~", KEY_END},  {"\x1b[F", KEY_END},  {"\x1bOF", KEY_END},
  };
  // A sequence the description gives another key (Find and Select on VT220 keyboards,
  // where Home and End sit on a PC's) is taken over.
  for (const Binding& b : kBindings) define_key(b.sequence, b.key_code);
}

}  // namespace gux
