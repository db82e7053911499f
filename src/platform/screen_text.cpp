#include "platform/screen_text.h"

#include "platform/cp437_ascii.h"
#include "platform/cp437_unicode.h"

namespace gux {

namespace {

// The rows, each without its trailing blanks (codes 0 and 255 show as blanks too), as
// `convert` makes each row's bytes.
template <typename Convert>
std::string rows_as(const Framebuffer& frame, int first, int last, Convert convert) {
  std::string out;
  for (int row = first; row <= last; ++row) {
    std::string text = frame.text(row);
    const auto end = text.find_last_not_of(std::string(" \0\xFF", 3));
    text.resize(end == std::string::npos ? 0 : end + 1);
    out += convert(text);
    out += '\n';
  }
  return out;
}

}  // namespace

std::string screen_rows_as_utf8(const Framebuffer& frame, int first, int last) {
  return rows_as(frame, first, last, [](const std::string& text) { return cp437_to_utf8(text); });
}

std::string screen_rows_as_ascii(const Framebuffer& frame, int first, int last) {
  return rows_as(frame, first, last, [](const std::string& text) {
    std::string ascii;
    for (const char c : text) ascii += narrow_glyph(static_cast<std::uint8_t>(c)).ascii;
    return ascii;
  });
}

}  // namespace gux
