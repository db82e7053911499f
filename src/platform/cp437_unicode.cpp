/*
 * Converts between code page 437 bytes and Unicode, and writes the result as UTF-8. Going out,
 * each byte is looked up as a glyph and encoded, with runs of printable ASCII copied directly.
 * Coming in, a typed character is searched for in the same high table and then among a few
 * look-alikes. The two directions are not exact inverses: several codes have a glyph that does not
 * lead back to them.
 */
#include "platform/cp437_unicode.h"

#include <array>

namespace gux {
namespace {

// The glyphs of codes 0-31: a blank for 0, then the pictures the text screen shows.
constexpr std::array<char32_t, 32> kLowGlyphs = {
    U' ',      U'\u263A', U'\u263B', U'\u2665', U'\u2666', U'\u2663', U'\u2660', U'\u2022',
    U'\u25D8', U'\u25CB', U'\u25D9', U'\u2642', U'\u2640', U'\u266A', U'\u266B', U'\u263C',
    U'\u25BA', U'\u25C4', U'\u2195', U'\u203C', U'\u00B6', U'\u00A7', U'\u25AC', U'\u21A8',
    U'\u2191', U'\u2193', U'\u2192', U'\u2190', U'\u221F', U'\u2194', U'\u25B2', U'\u25BC',
};

// Codes 128-255.
constexpr std::array<char32_t, 128> kHighGlyphs = {
    // 128
    U'\u00C7',
    U'\u00FC',
    U'\u00E9',
    U'\u00E2',
    U'\u00E4',
    U'\u00E0',
    U'\u00E5',
    U'\u00E7',
    U'\u00EA',
    U'\u00EB',
    U'\u00E8',
    U'\u00EF',
    U'\u00EE',
    U'\u00EC',
    U'\u00C4',
    U'\u00C5',
    // 144
    U'\u00C9',
    U'\u00E6',
    U'\u00C6',
    U'\u00F4',
    U'\u00F6',
    U'\u00F2',
    U'\u00FB',
    U'\u00F9',
    U'\u00FF',
    U'\u00D6',
    U'\u00DC',
    U'\u00A2',
    U'\u00A3',
    U'\u00A5',
    U'\u20A7',
    U'\u0192',
    // 160
    U'\u00E1',
    U'\u00ED',
    U'\u00F3',
    U'\u00FA',
    U'\u00F1',
    U'\u00D1',
    U'\u00AA',
    U'\u00BA',
    U'\u00BF',
    U'\u2310',
    U'\u00AC',
    U'\u00BD',
    U'\u00BC',
    U'\u00A1',
    U'\u00AB',
    U'\u00BB',
    // 176
    U'\u2591',
    U'\u2592',
    U'\u2593',
    U'\u2502',
    U'\u2524',
    U'\u2561',
    U'\u2562',
    U'\u2556',
    U'\u2555',
    U'\u2563',
    U'\u2551',
    U'\u2557',
    U'\u255D',
    U'\u255C',
    U'\u255B',
    U'\u2510',
    // 192
    U'\u2514',
    U'\u2534',
    U'\u252C',
    U'\u251C',
    U'\u2500',
    U'\u253C',
    U'\u255E',
    U'\u255F',
    U'\u255A',
    U'\u2554',
    U'\u2569',
    U'\u2566',
    U'\u2560',
    U'\u2550',
    U'\u256C',
    U'\u2567',
    // 208
    U'\u2568',
    U'\u2564',
    U'\u2565',
    U'\u2559',
    U'\u2558',
    U'\u2552',
    U'\u2553',
    U'\u256B',
    U'\u256A',
    U'\u2518',
    U'\u250C',
    U'\u2588',
    U'\u2584',
    U'\u258C',
    U'\u2590',
    U'\u2580',
    // 224
    U'\u03B1',
    U'\u00DF',
    U'\u0393',
    U'\u03C0',
    U'\u03A3',
    U'\u03C3',
    U'\u00B5',
    U'\u03C4',
    U'\u03A6',
    U'\u0398',
    U'\u03A9',
    U'\u03B4',
    U'\u221E',
    U'\u03C6',
    U'\u03B5',
    U'\u2229',
    // 240
    U'\u2261',
    U'\u00B1',
    U'\u2265',
    U'\u2264',
    U'\u2320',
    U'\u2321',
    U'\u00F7',
    U'\u2248',
    U'\u00B0',
    U'\u2219',
    U'\u00B7',
    U'\u221A',
    U'\u207F',
    U'\u00B2',
    U'\u25A0',
    U'\u00A0',
};

// Characters people type for a code page 437 sign that has a look-alike in Unicode.
struct Alias {
  char32_t ch;
  std::uint8_t code;
};
// These work one way only: beta is accepted as 225, but 225 is still shown as the sharp s.
constexpr std::array<Alias, 4> kAliases = {{
    {U'\u03B2', 225},  // Greek beta, for the sharp s that doubles as beta
    {U'\u03BC', 230},  // Greek mu, for the micro sign
    {U'\u2126', 234},  // ohm sign, for omega
    {U'\u2208', 238},  // element of, for epsilon
}};

}  // namespace

// Total over all 256 codes. The tests for 127 and 255 must come before the general ranges: 127
// would otherwise come out as the DEL control character, and 255 as the table's no-break space
// instead of a plain blank.
char32_t cp437_glyph(std::uint8_t code) {
  if (code < 32) return kLowGlyphs[code];
  if (code == 127) return U'\u2302';
  if (code == 255) return U' ';
  if (code < 128) return char32_t(code);
  return kHighGlyphs[code - 128];
}

// Finds the code for a typed character, or nothing when the code page lacks it. The pictures of
// codes 1-31 are not searched, so U+263A gives nothing although code 1 displays it. A no-break
// space gives 255 through the high table.
std::optional<std::uint8_t> cp437_from_unicode(char32_t ch) {
  // Control characters are refused here, so Enter or Escape cannot turn into a picture code; 127
  // is reached only through its house glyph below.
  if (ch < 32 || ch == 127) return std::nullopt;
  if (ch < 127) return std::uint8_t(ch);
  if (ch == U'\u2302') return std::uint8_t(127);
  for (std::size_t i = 0; i < kHighGlyphs.size(); ++i) {
    if (kHighGlyphs[i] == ch) return std::uint8_t(128 + i);
  }
  for (const Alias& a : kAliases) {
    if (a.ch == ch) return a.code;
  }
  return std::nullopt;
}

// Encodes one code point in one to four bytes: the lead byte carries the length and the top bits,
// each following byte six more bits. U+2502 takes the three-byte branch and gives E2 94 82. The
// value is not checked, so the caller must pass a valid code point; the glyph tables stay below
// 0x10000 and need three bytes at most.
void append_utf8(std::string& out, char32_t ch) {
  if (ch < 0x80) {
    out.push_back(char(ch));
  } else if (ch < 0x800) {
    out.push_back(char(0xC0 | (ch >> 6)));
    out.push_back(char(0x80 | (ch & 0x3F)));
  } else if (ch < 0x10000) {
    out.push_back(char(0xE0 | (ch >> 12)));
    out.push_back(char(0x80 | ((ch >> 6) & 0x3F)));
    out.push_back(char(0x80 | (ch & 0x3F)));
  } else {
    out.push_back(char(0xF0 | (ch >> 18)));
    out.push_back(char(0x80 | ((ch >> 12) & 0x3F)));
    out.push_back(char(0x80 | ((ch >> 6) & 0x3F)));
    out.push_back(char(0x80 | (ch & 0x3F)));
  }
}

void append_cp437_as_utf8(std::string& out, std::string_view bytes) {
  size_t i = 0;
  while (i < bytes.size()) {
    // Printable ASCII, most of any text, is its own glyph: each run of it copied whole.
    size_t end = i;
    // The casts matter where char is signed: a byte from 128 up would otherwise compare as
    // negative.
    while (end < bytes.size() && std::uint8_t(bytes[end]) >= 32 && std::uint8_t(bytes[end]) < 127) {
      ++end;
    }
    out.append(bytes.substr(i, end - i));
    if (end == bytes.size()) break;
    // Control bytes become pictures too: byte 10 comes out as U+25D9, not as a line break, so line
    // ends have to be handled before this call. For "A", 196, "B" the A is copied, 196 becomes
    // U+2500 (E2 94 80), and the next round copies the B.
    append_utf8(out, cp437_glyph(std::uint8_t(bytes[end])));
    i = end + 1;
  }
}

std::string cp437_to_utf8(std::string_view bytes) {
  std::string out;
  // A lower bound, as each byte yields at least one; text with line characters grows beyond it.
  out.reserve(bytes.size());
  append_cp437_as_utf8(out, bytes);
  return out;
}

}  // namespace gux
