// The colours of a heat map: a value's place on the scale, from 0 to 1, as an SVG colour.
#pragma once

#include <string>

namespace gux {

struct Rgb {
  int red = 0, green = 0, blue = 0;
};

// Dark violet at 0 through blue and green to yellow at 1, lightness rising all the way
// (the viridis colours), for predicted values.
Rgb sequential_colour(double t);

// Blue at 0, near white at 0.5, red at 1, for percentages around a comparison cell.
Rgb diverging_colour(double t);

// "#rrggbb".
std::string colour_text(Rgb c);

// Whether black text reads badly on the colour, so that white is used.
bool is_dark(Rgb c);

}  // namespace gux
