// Decimal rounding: a value rounded to n decimals, halves to the even neighbour, as the
// delimited tables write their numbers.
#pragma once

namespace gux {

// x times 10^n rounded to the nearest whole number (halves to even), divided by 10^n,
// as a single-precision value. The whole number is held wide enough for every value a
// table writes, so a total of 1 000 000 rounded to 1 decimal stays 1000000.
float decimal_round(float x, int n);

}  // namespace gux
