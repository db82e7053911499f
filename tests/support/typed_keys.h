// Key scripts for screens that mix typed text with other keys.
#pragma once

#include <string_view>
#include <vector>

#include "platform/key.h"

namespace gux::testing {

// Each byte of `text` as a character key ("\r" is Enter).
inline std::vector<Key> typed(std::string_view text) {
  std::vector<Key> keys;
  for (char c : text) keys.push_back(Key::chr(c));
  return keys;
}

}  // namespace gux::testing
