/*
 * Checks the conversions between code page 437 bytes, Unicode characters and UTF-8 text. The glyph
 * table is tested by sample and by sweeps over all codes, and the way back from typed characters
 * is tested against it. The two directions differ on purpose: codes 1 to 31 are shown as pictures,
 * but typing such a picture does not give the control code. The last tests cover the encoder and
 * the conversion of whole strings.
 */
#include "platform/cp437_unicode.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

namespace gux {
namespace {

struct GlyphCase {
  int code;
  char32_t glyph;
};

// The characters the screens are drawn with, and a sample of every region of the code page.
constexpr GlyphCase kGlyphs[] = {
    {0, U' '},        {1, U'\u263A'},   {8, U'\u25D8'},   {9, U'\u25CB'},   {10, U'\u25D9'},
    {13, U'\u266A'},  {27, U'\u2190'},  {31, U'\u25BC'},  {32, U' '},       {'A', U'A'},
    {'~', U'~'},      {127, U'\u2302'}, {128, U'\u00C7'}, {130, U'\u00E9'}, {156, U'\u00A3'},
    {176, U'\u2591'}, {179, U'\u2502'}, {180, U'\u2524'}, {186, U'\u2551'}, {187, U'\u2557'},
    {188, U'\u255D'}, {191, U'\u2510'}, {192, U'\u2514'}, {195, U'\u251C'}, {196, U'\u2500'},
    {200, U'\u255A'}, {201, U'\u2554'}, {205, U'\u2550'}, {217, U'\u2518'}, {218, U'\u250C'},
    {219, U'\u2588'}, {220, U'\u2584'}, {223, U'\u2580'}, {225, U'\u00DF'}, {227, U'\u03C0'},
    {236, U'\u221E'}, {248, U'\u00B0'}, {253, U'\u00B2'}, {254, U'\u25A0'}, {255, U' '},
};

TEST(Cp437Glyph, ShowsTheBoxLinesBlocksLettersAndPictureGlyphs) {
  for (const GlyphCase& c : kGlyphs) {
    EXPECT_EQ(cp437_glyph(std::uint8_t(c.code)), c.glyph) << "code " << c.code;
  }
}

// Values below 0x20 and from 0x7F to 0x9F are control characters in Unicode, so a glyph in either
// range would not be visible.
TEST(Cp437Glyph, EveryCodeShowsAPrintableCharacter) {
  for (int code = 0; code < 256; ++code) {
    const char32_t g = cp437_glyph(std::uint8_t(code));
    EXPECT_FALSE(g < 0x20 || (g >= 0x7F && g < 0xA0)) << "code " << code << " shows a control";
  }
}

TEST(Cp437Glyph, NoTwoCodesLookAlikeExceptTheBlanks) {
  std::map<char32_t, int> first_code;
  for (int code = 0; code < 256; ++code) {
    const char32_t g = cp437_glyph(std::uint8_t(code));
    if (g == U' ') continue;  // 0, 32 and 255 are all blanks
    // emplace leaves an existing entry alone, so on a clash the iterator still points to the first
    // code and the message can name both.
    const auto [it, fresh] = first_code.emplace(g, code);
    EXPECT_TRUE(fresh) << "codes " << it->second << " and " << code << " show the same glyph";
  }
}

// The range leaves out 0 to 31, whose glyphs do not map back to control codes, and 255, whose
// blank maps to 32. Code 127 is in it: its glyph U+2302 gives 127, though the character U+007F
// itself gives none.
TEST(Cp437FromUnicode, TypingAShownGlyphGivesItsCodeBack) {
  for (int code = 32; code < 255; ++code) {
    EXPECT_EQ(cp437_from_unicode(cp437_glyph(std::uint8_t(code))),
              std::optional<std::uint8_t>(code))
        << "code " << code;
  }
}

// An empty code means that the character cannot be typed into the program's text.
struct TypedCase {
  char32_t ch;
  std::optional<std::uint8_t> code;
};

const TypedCase kTyped[] = {
    {U'\u00E9', 130},           // e acute
    {U'\u00C7', 128},           // C cedilla
    {U'\u00A0', 255},           // no-break space
    {U'\u03B2', 225},           // beta, for the sharp s
    {U'\u03BC', 230},           // mu, for the micro sign
    {U'\u20AC', std::nullopt},  // euro sign: not in the code page
    {U'\u4E2D', std::nullopt},
    {U'\u263A', std::nullopt},  // the picture glyph of code 1 is not the control code 1
    {U'\u266A', std::nullopt},  // nor is the note sign Enter
    {U'\r', std::nullopt},
    {U'\x7F', std::nullopt},
};

TEST(Cp437FromUnicode, TypedCharactersOutsideAsciiMapWhereTheCodePageHasThem) {
  for (const TypedCase& c : kTyped) {
    EXPECT_EQ(cp437_from_unicode(c.ch), c.code) << "U+" << std::hex << std::uint32_t(c.ch);
  }
}

struct Utf8Case {
  char32_t ch;
  std::string bytes;
};

// The cases stand on both sides of each change of length: 0x7F takes one byte and 0x80 two, 0x7FF
// two and 0x800 three, 0xFFFF three and 0x10000 four.
TEST(AppendUtf8, EncodesEachLengthAtItsBoundaries) {
  const Utf8Case cases[] = {
      {U'\x7F', "\x7F"},           {U'\u0080', "\xC2\x80"},     {U'\u07FF', "\xDF\xBF"},
      {U'\u0800', "\xE0\xA0\x80"}, {U'\uFFFF', "\xEF\xBF\xBF"}, {U'\U00010000', "\xF0\x90\x80\x80"},
  };
  for (const Utf8Case& c : cases) {
    // Starting with a byte already in the string shows that the encoder appends and does not
    // replace.
    std::string out = "x";
    append_utf8(out, c.ch);
    EXPECT_EQ(out, "x" + c.bytes) << "U+" << std::hex << std::uint32_t(c.ch);
  }
}

TEST(Cp437ToUtf8, WritesEachByteAsItsGlyph) {
  EXPECT_EQ(cp437_to_utf8("\xC9\xCD\xBB"), "\xE2\x95\x94\xE2\x95\x90\xE2\x95\x97");
  EXPECT_EQ(cp437_to_utf8("Caf\x82"), "Caf\xC3\xA9");
  // The length is given because the text begins with a zero byte, which would otherwise end it at
  // once. Code 0 becomes a space and code 1 a glyph of three bytes.
  EXPECT_EQ(cp437_to_utf8(std::string("\x00\x01", 2)), " \xE2\x98\xBA");
  EXPECT_EQ(cp437_to_utf8(""), "");
}

}  // namespace
}  // namespace gux
