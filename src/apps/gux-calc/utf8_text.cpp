/*
 * Converts byte by byte; control codes below 0x20 stay control codes here and are not drawn as
 * glyphs.
 */
#include "utf8_text.h"

#include <cstdint>

#include "platform/cp437_unicode.h"

namespace gux::calc {

std::string utf8_from_cp437(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char byte : text) {
    const auto code = std::uint8_t(byte);
    if (code < 0x80) {
      out += byte;
    } else {
      append_utf8(out, cp437_glyph(code));
    }
  }
  return out;
}

}  // namespace gux::calc
