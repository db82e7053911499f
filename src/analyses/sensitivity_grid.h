// What the sensitivity matrix and chart share: an input with its range, the equally
// spaced step values between its ends, and the results kept from each model run.
#pragma once

#include <array>
#include <string>

namespace gux {

// The results each run keeps: R(1) to R(70). Matrix (or chart) m shows R(m + 1).
inline constexpr int kKeptResults = 70;
inline constexpr int kFirstShownResult = 1;  // matrix 1 is R(2)
inline constexpr int kLastShownResult = 69;  // matrix 69 is R(70)
inline constexpr int kShownOnEntry = 12;     // R(13), the total cost per 1000 vehicle-km
// The divisor that stands for a comparison value of 0, so percentages stay finite.
inline constexpr float kZeroComparison = 0.0000001f;

// One chosen input and the range the user gave it.
struct VariedInput {
  int input = 0;  // p, the index of the input
  float minimum = 0;
  float maximum = 0;
};

// Step s (1 to divisions + 1) of `divisions` equal steps from minimum to maximum, in
// single precision: minimum + (s - 1) x (maximum - minimum) / divisions. Both ends are
// steps; a maximum below the minimum gives falling values.
float step_value(float minimum, float maximum, int step, int divisions);

// The percentage difference of `value` from `base`, as the comparison switch shows it:
// (value - base) x 100 / base, with kZeroComparison standing for a base of 0.
float comparison_percent(float value, float base);

// The number a G answer names: the typed number rounded to the nearest whole number
// (halves to even) when it lies strictly between 0 and 70, otherwise `current`.
int go_to_number(float typed, int current);

// The text without the blanks at its end.
std::string without_trailing_blanks(std::string text);

}  // namespace gux
