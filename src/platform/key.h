// One key press, in the PC keyboard model: a character code, or an extended key
// named by its scan code.
#pragma once

namespace gux {

struct Key {
  bool extended = false;
  int code = 0;  // character code 0-255, or the scan code of an extended key

  static constexpr Key chr(int c) { return Key{false, c & 0xFF}; }
  static constexpr Key ext(int scan) { return Key{true, scan}; }
  constexpr bool is_char(int c) const { return !extended && code == c; }
  constexpr bool is_ext(int scan) const { return extended && code == scan; }
  friend constexpr bool operator==(Key, Key) = default;
};

namespace scan {
inline constexpr int kF1 = 59, kF2 = 60, kF3 = 61, kF4 = 62, kF5 = 63, kF6 = 64, kF7 = 65, kF8 = 66,
                     kF9 = 67, kF10 = 68;
inline constexpr int kHome = 71, kUp = 72, kPgUp = 73, kLeft = 75, kRight = 77, kEnd = 79,
                     kDown = 80, kPgDn = 81, kInsert = 82, kDelete = 83;
}  // namespace scan

namespace ascii {
inline constexpr int kBackspace = 8, kTab = 9, kEnter = 13, kEsc = 27;
}

}  // namespace gux
