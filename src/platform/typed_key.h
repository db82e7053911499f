// Characters typed at a terminal, as keys of the PC keyboard model.
#pragma once

#include <optional>

#include "platform/key.h"

namespace gux {

// The key a typed character stands for: carriage return and line feed are Enter (13),
// DEL and BS are Backspace (8), other ASCII characters are themselves, and other
// characters their code page 437 code. None for a character code page 437 lacks.
std::optional<Key> key_from_typed_char(char32_t ch);

}  // namespace gux
