#include "platform/typed_key.h"

#include <gtest/gtest.h>

#include <optional>

namespace gux {
namespace {

struct Case {
  char32_t typed;
  std::optional<Key> key;
};

const Case kCases[] = {
    {U'\r', Key::chr(13)},    // Enter
    {U'\n', Key::chr(13)},    // Ctrl-J, Enter on some terminals
    {U'\x7F', Key::chr(8)},   // the Backspace key of most terminals
    {U'\b', Key::chr(8)},     // Ctrl-H
    {U'\t', Key::chr(9)},     // Tab
    {U'\x1B', Key::chr(27)},  // Esc
    {U'\x03', Key::chr(3)},   // Ctrl-C is a key, not an interrupt
    {U'a', Key::chr('a')},      {U' ', Key::chr(' ')}, {U'\u00E9', Key::chr(130)},  // e acute
    {U'\u2500', Key::chr(196)},                                                     // a box line
    {U'\u20AC', std::nullopt},  // the euro sign has no code page 437 code
    {U'\u266A', std::nullopt},  // the note glyph of code 13 is not Enter
};

TEST(TypedKey, TypedCharactersBecomePcKeys) {
  for (const Case& c : kCases) {
    EXPECT_EQ(key_from_typed_char(c.typed), c.key) << "U+" << std::hex << std::uint32_t(c.typed);
  }
}

}  // namespace
}  // namespace gux
