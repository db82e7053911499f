// Code page 437 on a terminal whose character set is not UTF-8: each code as a line or
// block of the terminal's alternate character set (terminfo's acsc letters), or as plain
// ASCII.
#pragma once

#include <cstdint>

namespace gux {

struct NarrowGlyph {
  // The letter of the alternate character set that draws the code ('q' a horizontal
  // line, 'l' an upper-left corner, '0' a block ...), or 0 when it has none.
  char alternate = 0;
  // The ASCII character that stands for the code otherwise: the code itself from the
  // blank to the tilde, "+ - | #" for lines and blocks, an accented letter without its
  // accent, and '?' for a sign ASCII lacks.
  char ascii = '?';
};

NarrowGlyph narrow_glyph(std::uint8_t code);

}  // namespace gux
