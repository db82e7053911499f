// How a cell's colours of the 16-colour text palette are shown on a terminal with 16,
// 8 or no colours.
#pragma once

#include "platform/framebuffer.h"

namespace gux {

enum class ColourDepth { kMonochrome, kEight, kSixteen };

// A cell's look on the terminal. Colours are terminal colour numbers (0 black, 1 red,
// 2 green, 3 yellow, 4 blue, 5 magenta, 6 cyan, 7 white, 8-15 their bright forms), or
// -1 on a monochrome terminal.
struct TextStyle {
  int fg = -1;
  int bg = -1;
  bool bold = false;
  bool blink = false;
  bool reverse = false;
  // The character is drawn as a blank: its colour is the background's, so it cannot
  // be seen on the text screen either. fg then differs from bg only to name a pair.
  bool hide_glyph = false;
  friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

// The terminal colour number of text palette colour 0-15 (the palette numbers blue 1
// and red 4 where terminals number red 1 and blue 4).
int terminal_colour(int palette_colour);

TextStyle text_style(const Cell& cell, ColourDepth depth);

// Whether the terminal's colours are used: not when the NO_COLOR environment variable is
// set to a value that is not empty (`no_color` is that value, or null when unset). The
// screen then looks as on a monochrome terminal, blinking included.
bool colour_wanted(const char* no_color);

// The number of colours a terminal of `depth` shows: 16, 8 or 0.
int colour_count(ColourDepth depth);

// The colour pair, from 1, that shows fg on bg (terminal colour numbers below
// colour_count(depth), fg different from bg). Pairs run from 1 to pair_count(depth).
int colour_pair(int fg, int bg, ColourDepth depth);
int pair_count(ColourDepth depth);

}  // namespace gux
