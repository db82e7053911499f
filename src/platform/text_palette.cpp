#include "platform/text_palette.h"

namespace gux {
namespace {

// Palette order: black, blue, green, cyan, red, magenta, brown, light grey.
constexpr int kTerminalOfPalette[8] = {0, 4, 2, 6, 1, 5, 3, 7};

bool is_bright(int palette_colour) {
  return palette_colour >= 8;
}

// Light backgrounds are shown in reverse video on a monochrome terminal.
bool is_light(int palette_colour) {
  return palette_colour == 7 || palette_colour >= 9;
}

}  // namespace

int terminal_colour(int palette_colour) {
  const int c = palette_colour & 15;
  return kTerminalOfPalette[c & 7] + (c & 8);
}

int colour_count(ColourDepth depth) {
  switch (depth) {
    case ColourDepth::kSixteen:
      return 16;
    case ColourDepth::kEight:
      return 8;
    case ColourDepth::kMonochrome:
      break;
  }
  return 0;
}

int pair_count(ColourDepth depth) {
  const int n = colour_count(depth);
  return n * (n - 1);
}

int colour_pair(int fg, int bg, ColourDepth depth) {
  const int n = colour_count(depth);
  // Each background has n - 1 foregrounds: every colour but its own.
  return 1 + bg * (n - 1) + (fg < bg ? fg : fg - 1);
}

TextStyle text_style(const Cell& cell, ColourDepth depth) {
  const int fg = cell.fg & 15;
  const int bg = cell.bg & 15;
  TextStyle s;
  s.blink = cell.blink;
  s.hide_glyph = fg == bg;
  switch (depth) {
    case ColourDepth::kSixteen:
      s.fg = terminal_colour(fg);
      s.bg = terminal_colour(bg);
      break;
    case ColourDepth::kEight:
      // Bright foregrounds are the base colour in bold; bright backgrounds the base colour.
      s.fg = terminal_colour(fg & 7);
      s.bg = terminal_colour(bg & 7);
      s.bold = is_bright(fg);
      if (s.fg == s.bg && !s.hide_glyph) {
        // Brightness alone told them apart: black on a coloured base, white on black.
        s.fg = s.bg == 0 ? 7 : 0;
      }
      break;
    case ColourDepth::kMonochrome:
      s.reverse = is_light(bg);
      s.bold = is_bright(fg) && !s.reverse;
      return s;
  }
  if (s.hide_glyph) {
    s.fg = s.bg == 0 ? 7 : 0;
    s.bold = false;
  }
  return s;
}

bool colour_wanted(const char* no_color) {
  return no_color == nullptr || *no_color == '\0';
}

}  // namespace gux
