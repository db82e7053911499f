// The sixteen colours of the text palette by name, and blinking.
#pragma once

namespace gux::colour {

inline constexpr int kBlack = 0, kBlue = 1, kGreen = 2, kCyan = 3, kRed = 4, kMagenta = 5,
                     kBrown = 6, kLightGrey = 7, kDarkGrey = 8, kLightBlue = 9, kLightGreen = 10,
                     kLightCyan = 11, kLightRed = 12, kLightMagenta = 13, kYellow = 14, kWhite = 15;

// A foreground colour that blinks: 16 + c.
constexpr int blinking(int c) {
  return 16 + c;
}

}  // namespace gux::colour
