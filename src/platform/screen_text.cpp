#include "platform/screen_text.h"

#include "platform/cp437_unicode.h"

namespace gux {

std::string screen_rows_as_utf8(const Framebuffer& frame, int first, int last) {
  std::string out;
  for (int row = first; row <= last; ++row) {
    std::string text = frame.text(row);
    // Codes 0 and 255 show as blanks too.
    const auto end = text.find_last_not_of(std::string(" \0\xFF", 3));
    text.resize(end == std::string::npos ? 0 : end + 1);
    out += cp437_to_utf8(text);
    out += '\n';
  }
  return out;
}

}  // namespace gux
