/*
 * Turns a byte string into key presses and keeps just the latest frame presented.
 */
#include "support/key_script_terminal.h"

namespace gux::fuzz {

void KeyScriptTerminal::present(const Framebuffer& frame, const CursorState&) {
  frame_ = frame;
}

Key KeyScriptTerminal::read_key() {
  if (pos_ >= script_.size()) throw KeyScriptExhausted();
  ++keys_read_;
  const auto byte = static_cast<unsigned char>(script_[pos_++]);
  if (byte != 0) return Key::chr(byte);
  // A 0 as the last byte has no scan code after it: the key is already counted, but the script
  // ends here.
  if (pos_ >= script_.size()) throw KeyScriptExhausted();
  return Key::ext(static_cast<unsigned char>(script_[pos_++]));
}

}  // namespace gux::fuzz
