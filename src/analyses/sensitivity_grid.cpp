#include "analyses/sensitivity_grid.h"

#include <cmath>

namespace gux {

float step_value(float minimum, float maximum, int step, int divisions) {
  const float span = maximum - minimum;
  const float scaled = float(step - 1) * span;
  return minimum + scaled / float(divisions);
}

float comparison_percent(float value, float base) {
  const float divisor = base == 0 ? kZeroComparison : base;
  const float hundredfold = (value - base) * 100.0f;
  return hundredfold / divisor;
}

int go_to_number(float typed, int current) {
  if (!(typed > 0 && typed < kLastShownResult + 1)) return current;
  // nearbyint rounds halves to even in the default rounding mode; 0.3 rounds to 0 and
  // 69.7 to 70, which name no result, so they leave the current number too.
  const int n = int(std::nearbyint(double(typed)));
  return n >= kFirstShownResult && n <= kLastShownResult ? n : current;
}

std::string without_trailing_blanks(std::string text) {
  const size_t end = text.find_last_not_of(' ');
  text.erase(end == std::string::npos ? 0 : end + 1);
  return text;
}

}  // namespace gux
