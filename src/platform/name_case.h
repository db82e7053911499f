// File names compared the way a system that ignored letter case compared them.
#pragma once

#include <algorithm>
#include <string_view>

namespace gux {

// True when `a` and `b` differ at most in the case of ASCII letters.
inline bool same_name_ignoring_case(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; };
    return upper(x) == upper(y);
  });
}

}  // namespace gux
