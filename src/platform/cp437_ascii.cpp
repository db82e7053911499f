#include "platform/cp437_ascii.h"

#include <array>
#include <string_view>

namespace gux {

namespace {

// Codes 128-175: letters without their accents, and signs; '?' where ASCII has nothing
// that reads the same.
constexpr std::string_view kLetters =
    "CueaaaaceeeiiiAA"  // 128-143
    "E??ooouuyOU?????"  // 144-159
    "aiounNao?????"
    "!<>";  // 160-175 (split: "??!" would read as a trigraph)

struct Line {
  std::uint8_t code;
  char alternate;
  char ascii;
};

// Lines, blocks and the few signs the alternate character set has. Double lines are
// drawn as single ones, as that set has no others.
constexpr std::array<Line, 67> kLines = {{
    {176, 'a', '#'}, {177, 'a', '#'}, {178, 'a', '#'}, {179, 'x', '|'}, {180, 'u', '+'},
    {181, 'u', '+'}, {182, 'u', '+'}, {183, 'k', '+'}, {184, 'k', '+'}, {185, 'u', '+'},
    {186, 'x', '|'}, {187, 'k', '+'}, {188, 'j', '+'}, {189, 'j', '+'}, {190, 'j', '+'},
    {191, 'k', '+'}, {192, 'm', '+'}, {193, 'v', '+'}, {194, 'w', '+'}, {195, 't', '+'},
    {196, 'q', '-'}, {197, 'n', '+'}, {198, 't', '+'}, {199, 't', '+'}, {200, 'm', '+'},
    {201, 'l', '+'}, {202, 'v', '+'}, {203, 'w', '+'}, {204, 't', '+'}, {205, 'q', '-'},
    {206, 'n', '+'}, {207, 'v', '+'}, {208, 'v', '+'}, {209, 'w', '+'}, {210, 'w', '+'},
    {211, 'm', '+'}, {212, 'm', '+'}, {213, 'l', '+'}, {214, 'l', '+'}, {215, 'n', '+'},
    {216, 'n', '+'}, {217, 'j', '+'}, {218, 'l', '+'}, {219, '0', '#'}, {220, '0', '#'},
    {221, '0', '#'}, {222, '0', '#'}, {223, '0', '#'}, {254, '0', '#'}, {156, '}', '?'},
    {227, '{', '?'}, {241, 'g', '?'}, {242, 'z', '>'}, {243, 'y', '<'}, {248, 'f', '?'},
    {249, '~', '.'}, {250, '~', '.'}, {4, '`', '?'},   {7, '~', '*'},   {16, '+', '>'},
    {17, ',', '<'},  {24, '-', '^'},  {25, '.', 'v'},  {26, '+', '>'},  {27, ',', '<'},
    {30, '-', '^'},  {31, '.', 'v'},
}};

}  // namespace

NarrowGlyph narrow_glyph(std::uint8_t code) {
  for (const Line& line : kLines) {
    if (line.code == code) return {line.alternate, line.ascii};
  }
  if (code >= 32 && code < 127) return {0, char(code)};
  if (code == 0 || code == 255) return {0, ' '};
  if (code >= 128 && code < 128 + kLetters.size()) return {0, kLetters[code - 128]};
  if (code == 225) return {0, 's'};  // the sharp s
  return {0, '?'};
}

}  // namespace gux
