// Number reading and the strict numeric prompt against a plain reference reading: the
// number's text picked out by hand, its D exponent made an E, and the C library's strtof.
// Where both read a value it is the same float; a number beyond single precision is
// Failure 6 for number reading and no number for the strict prompt.
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include "core/number_reading.h"
#include "core/numeric_prompt.h"
#include "platform/failure.h"
#include "support/fuzz_check.h"

namespace {

using gux::fuzz::same_bits;

bool digit(char c) {
  return c >= '0' && c <= '9';
}

// The reference value of a number's text, or nothing when it is beyond the float range.
struct Reference {
  bool overflow = false;
  bool underflow = false;  // strtof said the value is too small for a normal float
  float value = 0;
};

Reference reference_value(const std::string& text) {
  Reference ref;
  std::string c_text = text;
  for (char& ch : c_text)
    if (ch == 'D' || ch == 'd') ch = 'E';
  errno = 0;
  const float v = std::strtof(c_text.c_str(), nullptr);
  if (errno == ERANGE && std::isinf(v)) {
    ref.overflow = true;
  } else {
    ref.underflow = errno == ERANGE;
    ref.value = v;
  }
  return ref;
}

// The longest number at the start of s (after blanks and tabs), as read_number takes it:
// sign, digits, point and digits, then an exponent only when digits follow its letter.
// Empty when no digit comes before the exponent.
std::string number_prefix(std::string_view s, std::size_t* end = nullptr) {
  std::size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  const std::size_t start = i;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  std::size_t digits = 0;
  for (; i < s.size() && digit(s[i]); ++i) ++digits;
  if (i < s.size() && s[i] == '.')
    for (++i; i < s.size() && digit(s[i]); ++i) ++digits;
  if (digits == 0) return {};
  if (i < s.size() && std::string_view("EeDd").find(s[i]) != std::string_view::npos) {
    std::size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    const std::size_t exponent_start = j;
    while (j < s.size() && digit(s[j])) ++j;
    if (j > exponent_start) i = j;
  }
  if (end) *end = i;
  return std::string(s.substr(start, i - start));
}

// One float against the reference: the same bits, or, for a value strtof calls too small
// for a normal float, zero of the same sign (number reading takes such a value as 0).
bool agrees(float got, const Reference& ref) {
  if (same_bits(got, ref.value)) return true;
  return ref.underflow && got == 0 && std::signbit(got) == std::signbit(ref.value);
}

void check_read_number(std::string_view text) {
  const std::string prefix = number_prefix(text);
  std::optional<float> got;
  int code = 0;
  try {
    got = gux::read_number(text);
  } catch (const gux::Failure& f) {
    code = f.code();
  }
  if (prefix.empty()) {
    FUZZ_CHECK(got && same_bits(*got, 0.0f));
    return;
  }
  const Reference ref = reference_value(prefix);
  if (ref.overflow) {
    FUZZ_CHECK(!got && code == gux::failure_code::kOverflow);
    return;
  }
  FUZZ_CHECK(got);
  FUZZ_CHECK(agrees(*got, ref));

  // A typed value is the same number, a negative zero made plain.
  const float typed = gux::read_typed_value(text);
  FUZZ_CHECK(*got == 0 ? same_bits(typed, 0.0f) : same_bits(typed, *got));
}

void check_strict(std::string_view answer) {
  const std::optional<float> got = gux::parse_strict_number(answer);
  std::size_t first = 0, last = answer.size();
  while (first < last && (answer[first] == ' ' || answer[first] == '\t')) ++first;
  while (last > first && (answer[last - 1] == ' ' || answer[last - 1] == '\t')) --last;
  const std::string_view text = answer.substr(first, last - first);
  if (text.empty()) {
    FUZZ_CHECK(got && same_bits(*got, 0.0f));
    return;
  }
  std::size_t end = 0;
  const std::string prefix = number_prefix(text, &end);
  // One number and nothing else: the whole text is the number's.
  if (prefix.empty() || end != text.size()) {
    FUZZ_CHECK(!got);
    return;
  }
  const Reference ref = reference_value(prefix);
  if (ref.overflow) {
    FUZZ_CHECK(!got);
    return;
  }
  FUZZ_CHECK(got);
  FUZZ_CHECK(agrees(*got, ref));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  check_read_number(text);
  check_strict(text);
  return 0;
}
