// The help topics of the main menu: the function keys' own and each command's (F5).
#pragma once

#include "core/help_file_format.h"

namespace gux::help {

// The topics of the function keys.
inline constexpr int kMainScreenTopic = 26;  // F1
inline constexpr int kKeysTopic = 27;        // F9

// The topic of the main-menu command `letter` (F5), or 0 for a letter that has none.
constexpr int topic_of_command(char letter) {
  switch (letter) {
    case 'I':
      return 3;
    case 'M':
      return 4;
    case 'S':
      return 5;
    case 'L':
      return 6;
    case 'G':
      return 7;
    case 'D':
      return 8;
    case 'N':
      return 9;
    case 'R':
      return 10;
    case 'T':
      return 11;
    case 'F':
      return 12;
    case 'C':
      return 13;
    case 'Q':
      return 14;
    default:
      return 0;
  }
}

}  // namespace gux::help
