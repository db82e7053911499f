/*
 * Maps a number from 0 to 1 to a colour by mixing the two nearest anchors of a fixed list, and
 * turns colours into SVG text.
 */
#include "layouts/colour_scale.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <span>

namespace gux {

namespace {

constexpr Rgb kViridis[] = {{68, 1, 84},    {72, 40, 120},  {62, 73, 137},  {49, 104, 142},
                            {38, 130, 142}, {31, 158, 137}, {53, 183, 121}, {110, 206, 88},
                            {181, 222, 43}, {253, 231, 37}};
constexpr Rgb kBlueWhiteRed[] = {
    {33, 102, 172}, {103, 169, 207}, {247, 247, 247}, {239, 138, 98}, {178, 24, 43}};

// Linear between the anchors, equally spaced from 0 to 1; outside that range the ends.
// A value that is no number (NaN) gets the middle.
Rgb interpolated(std::span<const Rgb> anchors, double t) {
  // Tested first because clamp lets NaN through, and converting NaN to size_t is undefined.
  if (std::isnan(t)) t = 0.5;
  t = std::clamp(t, 0.0, 1.0) * double(anchors.size() - 1);
  // The cap keeps k + 1 inside the list at t = 1, where f becomes 1. With ten anchors, t = 0.5
  // gives 4.5, halfway between anchors 4 and 5.
  const size_t k = std::min(size_t(t), anchors.size() - 2);
  const double f = t - double(k);
  auto mix = [f](int a, int b) { return int(std::lround(a + (b - a) * f)); };
  const Rgb &a = anchors[k], &b = anchors[k + 1];
  return {mix(a.red, b.red), mix(a.green, b.green), mix(a.blue, b.blue)};
}

}  // namespace

Rgb sequential_colour(double t) {
  return interpolated(kViridis, t);
}

Rgb diverging_colour(double t) {
  return interpolated(kBlueWhiteRed, t);
}

std::string colour_text(Rgb c) {
  // Room for "#", six digits and the closing zero; this needs components from 0 to 255.
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", c.red, c.green, c.blue);
  return text;
}

bool is_dark(Rgb c) {
  return 0.299 * c.red + 0.587 * c.green + 0.114 * c.blue < 128;
}

}  // namespace gux
