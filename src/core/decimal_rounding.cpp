#include "core/decimal_rounding.h"

#include <cmath>

namespace gux {

float decimal_round(float x, int n) {
  const double scale = std::pow(10.0, n);
  // The product is formed in single precision, as the stored value is scaled.
  const float product = x * float(scale);
  const double whole = std::nearbyint(double(product));  // ties to even in the default mode
  return float(whole / scale);
}

}  // namespace gux
