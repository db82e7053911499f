// Code page 437 and Unicode: the character each of the 256 codes shows on a screen,
// the code page 437 code of a typed character, and UTF-8 text of code page 437 bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace gux {

// The character code `code` shows on the text screen. Codes 1-31 and 127 show their
// picture glyphs (smileys, card suits, arrows ...); codes 0 and 255 show as a blank.
char32_t cp437_glyph(std::uint8_t code);

// The code page 437 code of a printable character, when the code page has it: ASCII from
// the blank to the tilde as itself, accented letters, box lines, Greek and mathematical
// signs, the house as 127 and the no-break space as 255. Control characters have none,
// and neither have the picture glyphs of codes 1-31: typing the note sign must not act
// as Enter.
std::optional<std::uint8_t> cp437_from_unicode(char32_t ch);

// Appends the UTF-8 form of `ch` to `out`.
void append_utf8(std::string& out, char32_t ch);

// Code page 437 bytes as UTF-8 text, each byte as its screen glyph.
std::string cp437_to_utf8(std::string_view bytes);

// The same text appended to `out`.
void append_cp437_as_utf8(std::string& out, std::string_view bytes);

}  // namespace gux
