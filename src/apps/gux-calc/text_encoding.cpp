/*
 * Returns the text unchanged or re-encodes it byte by byte.
 */
#include "text_encoding.h"

#include <cstdint>

#include "platform/cp437_unicode.h"

namespace gux::calc {

std::string in_encoding(const std::string& encoding, const std::string& bytes) {
  if (encoding != kUtf8Encoding) return bytes;
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 8);
  for (const char c : bytes) {
    // Code page 437 also has glyphs for these codes, so without this test a line end would come
    // out as a symbol.
    if (c == '\r' || c == '\n' || c == '\f' || c == '\t') {
      out += c;
    } else {
      append_utf8(out, cp437_glyph(static_cast<std::uint8_t>(c)));
    }
  }
  return out;
}

}  // namespace gux::calc
