/*
 * Tests control codes and ASCII before the code page 437 lookup, so plain ASCII never depends on
 * that table.
 */
#include "platform/typed_key.h"

#include "platform/cp437_unicode.h"

namespace gux {

std::optional<Key> key_from_typed_char(char32_t ch) {
  if (ch == U'\r' || ch == U'\n') return Key::chr(ascii::kEnter);
  if (ch == 127 || ch == 8) return Key::chr(ascii::kBackspace);
  if (ch < 128) return Key::chr(int(ch));
  if (auto code = cp437_from_unicode(ch)) return Key::chr(*code);
  return std::nullopt;
}

}  // namespace gux
