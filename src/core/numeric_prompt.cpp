#include "core/numeric_prompt.h"

#include "core/number_reading.h"
#include "platform/failure.h"
#include "platform/line_prompt.h"

namespace gux {

namespace {

bool is_blank(char c) {
  return c == ' ' || c == '\t';
}

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

// Moves i past the digits from i on; true when there was at least one.
bool skip_digits(std::string_view s, size_t& i) {
  const size_t start = i;
  while (i < s.size() && is_digit(s[i])) ++i;
  return i > start;
}

// True when the whole of s is one number in the form read_number reads.
bool is_one_number(std::string_view s) {
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  bool digits = skip_digits(s, i);
  if (i < s.size() && s[i] == '.') {
    ++i;
    digits = skip_digits(s, i) || digits;
  }
  if (!digits) return false;
  if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    if (!skip_digits(s, i)) return false;
  }
  return i == s.size();
}

}  // namespace

std::optional<float> parse_strict_number(std::string_view answer) {
  size_t first = 0;
  size_t end = answer.size();
  while (first < end && is_blank(answer[first])) ++first;
  while (end > first && is_blank(answer[end - 1])) --end;
  const std::string_view text = answer.substr(first, end - first);
  if (text.empty()) return 0.0f;
  if (!is_one_number(text)) return std::nullopt;
  try {
    return read_number(text);
  } catch (const Failure&) {
    return std::nullopt;  // too large for single precision: asked again like any other slip
  }
}

float numeric_prompt(Screen& screen, std::string_view prompt) {
  for (;;) {
    const std::optional<float> value = parse_strict_number(line_prompt(screen, prompt));
    if (value) return *value;
    redo_from_start(screen);
  }
}

std::string number_line_prompt(Screen& screen, std::string_view prompt) {
  return line_prompt(screen, prompt, kLongestAnswer, has_decimal_comma);
}

void redo_from_start(Screen& screen) {
  screen.newline();
  screen.print("Redo from start");
  screen.newline();
}

}  // namespace gux
