/*
 * Checks the two fallbacks for showing a code page 437 character on a terminal limited to narrow
 * characters: a letter of the alternate line-drawing set and a plain ASCII character. A table pins
 * chosen codes, and a sweep over all 256 codes checks that the ASCII form can be printed.
 */
#include "platform/cp437_ascii.h"

#include <gtest/gtest.h>

#include "platform/cp437.h"

namespace gux {
namespace {

// An alternate of 0 means that the alternate set has nothing for the code, and the ASCII form is
// used. For code 130 that gives 'e', while code 196 style lines have both forms.
struct NarrowCase {
  int code;
  char alternate;
  char ascii;
};

// Lines and blocks the screens draw, double lines as single ones, letters without their
// accents, and signs ASCII lacks.
constexpr NarrowCase kNarrow[] = {
    {cp437::kHorizontal, 'q', '-'},
    {cp437::kVertical, 'x', '|'},
    {cp437::kTopLeft, 'l', '+'},
    {cp437::kTopRight, 'k', '+'},
    {cp437::kBottomLeft, 'm', '+'},
    {cp437::kBottomRight, 'j', '+'},
    {cp437::kDoubleHorizontal, 'q', '-'},
    {cp437::kDoubleVertical, 'x', '|'},
    {cp437::kDoubleTopLeft, 'l', '+'},
    {cp437::kDoubleBottomRight, 'j', '+'},
    {195, 't', '+'},
    {180, 'u', '+'},
    {197, 'n', '+'},
    {219, '0', '#'},
    {220, '0', '#'},
    {223, '0', '#'},
    {177, 'a', '#'},
    {241, 'g', '?'},
    {24, '-', '^'},
    {25, '.', 'v'},
    {26, '+', '>'},
    {27, ',', '<'},
    {'A', 0, 'A'},
    {' ', 0, ' '},
    {'~', 0, '~'},
    {0, 0, ' '},
    {255, 0, ' '},
    {130, 0, 'e'},  // é
    {135, 0, 'c'},
    {128, 0, 'C'},  // ç Ç
    {160, 0, 'a'},
    {164, 0, 'n'},  // á ñ
    {165, 0, 'N'},
    {147, 0, 'o'},  // Ñ ô
    {144, 0, 'E'},
    {225, 0, 's'},  // É ß
    {224, 0, '?'},
    {1, 0, '?'},  // α ☺
};

TEST(NarrowGlyph, LinesFromTheAlternateSetLettersWithoutAccentsOtherSignsAsAQuestionMark) {
  for (const NarrowCase& c : kNarrow) {
    const NarrowGlyph g = narrow_glyph(std::uint8_t(c.code));
    EXPECT_EQ(g.alternate, c.alternate) << "code " << c.code;
    EXPECT_EQ(g.ascii, c.ascii) << "code " << c.code;
  }
}

// The table above is only a sample. Here control codes and codes above 127 must also end up
// between space and '~', since a raw control byte could upset the terminal.
TEST(NarrowGlyph, EveryCodeHasAPrintableAsciiForm) {
  for (int code = 0; code < 256; ++code) {
    const char a = narrow_glyph(std::uint8_t(code)).ascii;
    EXPECT_TRUE(a >= ' ' && a <= '~') << "code " << code;
  }
}

}  // namespace
}  // namespace gux
