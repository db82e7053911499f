// How far the lane kernels' vector functions may lie from the scalar libm's: the near-tie
// guard's bounds.
#pragma once

namespace gux::batch {

// How far a result of the vector functions may lie from the scalar libm's, relative to it:
// libmvec is within 4 ulp of the exact value (the kernels' exp and log 2^-50) and libm within
// 1, and the bound allows far more, 2^-44 (about 256 ulp). A stored value this close to a float
// rounding boundary is left to the scalar model.
inline constexpr double kFunctionError = 0x1p-44;

// x^y taken as exp(y log x), faster than libmvec's pow here: the error of log x (4 ulp) and of
// the product (half an ulp), relative, grow by |y log x| through exp; the bound allows 2^-48
// (32 ulp) for them. With exp's own error and libm pow's, within
// |y log x| kPowerError + kFunctionError of libm's pow.
inline constexpr double kPowerError = 0x1p-48;

}  // namespace gux::batch
