// Code page 437 helpers: the box and block characters the screens draw with.
#pragma once

#include <cstdint>
#include <string>

namespace gux::cp437 {

// n copies of the code page 437 character `code`.
inline std::string repeat(int code, int n) {
  return std::string(n > 0 ? n : 0, char(code));
}
inline std::string ch(int code) {
  return std::string(1, char(code));
}

inline constexpr int kHorizontal = 196, kVertical = 179, kTopLeft = 218, kTopRight = 191,
                     kBottomLeft = 192, kBottomRight = 217;
inline constexpr int kDoubleHorizontal = 205, kDoubleVertical = 186, kDoubleTopLeft = 201,
                     kDoubleTopRight = 187, kDoubleBottomLeft = 200, kDoubleBottomRight = 188;

}  // namespace gux::cp437
