/*
 * Checks how PC text colours turn into what a terminal can show with sixteen colours, with eight
 * and with none. A table pairs chosen cells with the styles they must give, and loops over the
 * colour numbers cover the remaining combinations. The style and pair tests lean on each other: a
 * style must name two different colours below the depth's count, and the pair numbering is checked
 * for just such combinations.
 */
#include "platform/text_palette.h"

#include <gtest/gtest.h>

#include <set>

namespace gux {
namespace {

// The two orders differ by swapping the values 1 and 4, so the mapping is its own inverse: cyan 3
// = 1 + 2 becomes 4 + 2 = 6, and 6 becomes 3. The bright part, 8, stays, so 9 becomes 12.
TEST(TextPalette, PaletteColoursTakeTheTerminalsNumbers) {
  // Palette: black, blue, green, cyan, red, magenta, brown, light grey, then the bright ones.
  // Terminals: black, red, green, yellow, blue, magenta, cyan, white, then the bright ones.
  const int expected[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int c = 0; c < 16; ++c) EXPECT_EQ(terminal_colour(c), expected[c]) << "colour " << c;
}

struct StyleCase {
  const char* what;
  Cell cell;
  ColourDepth depth;
  TextStyle style;
};

Cell cell(int fg, int bg, bool blink = false) {
  return Cell{'x', std::uint8_t(fg), std::uint8_t(bg), blink};
}

TextStyle style(int fg, int bg, bool bold = false, bool blink = false, bool reverse = false,
                bool hide = false) {
  return TextStyle{fg, bg, bold, blink, reverse, hide};
}

constexpr auto k16 = ColourDepth::kSixteen;
constexpr auto k8 = ColourDepth::kEight;
constexpr auto kMono = ColourDepth::kMonochrome;

// Cells use palette numbers, styles terminal numbers. With eight colours a bright text colour
// drops its 8 and turns bold: 12 on 1 is base colour 4, which is terminal colour 1, on terminal
// colour 4. Where that would make text and background equal, as for 8 on 0 or 15 on 7, a different
// text colour is expected.
const StyleCase kCases[] = {
    {"bright white text", cell(15, 0), k16, style(15, 0)},
    {"header bar, black on light grey", cell(0, 7), k16, style(0, 7)},
    {"blinking yellow", cell(14, 0, true), k16, style(11, 0, false, true)},
    {"bright white on red", cell(15, 4), k16, style(15, 1)},
    {"a bright background", cell(0, 15, true), k16, style(0, 15, false, true)},
    {"black on black hides the character", cell(0, 0), k16, style(7, 0, false, false, false, true)},
    {"white on white hides the character", cell(15, 15), k16,
     style(0, 15, false, false, false, true)},

    {"bright white is bold light grey", cell(15, 0), k8, style(7, 0, true)},
    {"light green is bold green", cell(10, 0), k8, style(2, 0, true)},
    {"yellow is bold brown", cell(14, 0, true), k8, style(3, 0, true, true)},
    {"a bright background is its base colour", cell(0, 15, true), k8, style(0, 7, false, true)},
    {"light red on blue", cell(12, 1), k8, style(1, 4, true)},
    {"dark grey on black stays readable", cell(8, 0), k8, style(7, 0, true)},
    {"bright white on light grey stays readable", cell(15, 7), k8, style(0, 7, true)},
    {"light grey on light grey hides the character", cell(7, 7), k8,
     style(0, 7, false, false, false, true)},

    {"monochrome: bright text is bold", cell(15, 0), kMono, style(-1, -1, true)},
    {"monochrome: plain text", cell(7, 0), kMono, style(-1, -1)},
    {"monochrome: a light background is reverse video", cell(0, 7), kMono,
     style(-1, -1, false, false, true)},
    {"monochrome: blinking on bright white", cell(0, 15, true), kMono,
     style(-1, -1, false, true, true)},
    {"monochrome: reverse video is never bold", cell(15, 7), kMono,
     style(-1, -1, false, false, true)},
    {"monochrome: black on black hides the character", cell(0, 0), kMono,
     style(-1, -1, false, false, false, true)},
};

TEST(TextPalette, CellsLookTheirBestOnEachKindOfTerminal) {
  for (const StyleCase& c : kCases) {
    const TextStyle got = text_style(c.cell, c.depth);
    EXPECT_EQ(got, c.style) << c.what << ": got fg " << got.fg << " bg " << got.bg << " bold "
                            << got.bold << " blink " << got.blink << " reverse " << got.reverse
                            << " hidden " << got.hide_glyph;
  }
}

TEST(TextPalette, EveryVisibleColourCombinationHasItsOwnPair) {
  for (ColourDepth depth : {k8, k16}) {
    const int n = colour_count(depth);
    std::set<int> pairs;
    for (int bg = 0; bg < n; ++bg) {
      for (int fg = 0; fg < n; ++fg) {
        // Equal colours are left out because such a cell is shown by hiding its character. That
        // leaves n x (n - 1) combinations, 56 for n = 8.
        if (fg == bg) continue;
        const int pair = colour_pair(fg, bg, depth);
        EXPECT_GE(pair, 1);
        EXPECT_LE(pair, pair_count(depth));
        EXPECT_TRUE(pairs.insert(pair).second) << fg << " on " << bg << " shares pair " << pair;
      }
    }
  }
}

TEST(TextPalette, EveryStyleNamesAPairOfTwoDifferentColours) {
  for (ColourDepth depth : {k8, k16}) {
    for (int fg = 0; fg < 16; ++fg) {
      for (int bg = 0; bg < 16; ++bg) {
        // A cell can hold sixteen colours at either depth, so the loops run to 16 even for
        // eight-colour terminals, where 15 on 7 must not collapse into one colour.
        const TextStyle s = text_style(cell(fg, bg), depth);
        EXPECT_NE(s.fg, s.bg) << fg << " on " << bg;
        EXPECT_LT(s.fg, colour_count(depth));
        EXPECT_LT(s.bg, colour_count(depth));
      }
    }
  }
}

TEST(TextPalette, NoColorSetAndNotEmptyTurnsColourOff) {
  EXPECT_TRUE(colour_wanted(nullptr));
  EXPECT_TRUE(colour_wanted(""));
  EXPECT_FALSE(colour_wanted("1"));
  EXPECT_FALSE(colour_wanted("0"));  // any value that is not empty
}

}  // namespace
}  // namespace gux
