#include "core/number_reading.h"

#include <charconv>
#include <optional>
#include <string>

#include "platform/failure.h"

namespace gux {

namespace {

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

// The digits of s from position i on; i moves past them.
std::string_view take_digits(std::string_view s, size_t& i) {
  const size_t start = i;
  while (i < s.size() && is_digit(s[i])) ++i;
  return s.substr(start, i - start);
}

// A plain decimal (digits and a point, perhaps a minus sign first) short enough to lie well
// within single precision, read whole by from_chars: the same nearest float as the general
// reading below, without its strings. Nothing when the text is anything else.
std::optional<float> plain_decimal(std::string_view text) {
  constexpr size_t kLongest = 20;  // under 1e20 and over 1e-20
  if (text.empty() || text.size() > kLongest) return std::nullopt;
  for (size_t i = text[0] == '-' ? 1 : 0; i < text.size(); ++i) {
    if (!is_digit(text[i]) && text[i] != '.') return std::nullopt;
  }
  float value = 0;
  const char* const last = text.data() + text.size();
  const auto [end, ec] = std::from_chars(text.data(), last, value, std::chars_format::fixed);
  if (ec != std::errc() || end != last) return std::nullopt;
  return value;
}

}  // namespace

float read_number(std::string_view text) {
  if (const std::optional<float> plain = plain_decimal(text)) return *plain;
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  const std::string_view int_digits = take_digits(text, i);
  std::string_view frac_digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    frac_digits = take_digits(text, i);
  }
  if (int_digits.empty() && frac_digits.empty()) return 0;

  // The exponent counts only when digits follow the letter and its sign.
  long long exponent = 0;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    size_t j = i + 1;
    bool exp_negative = false;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) exp_negative = text[j++] == '-';
    const std::string_view exp_digits = take_digits(text, j);
    for (char c : exp_digits) {
      if (exponent < 1'000'000'000) exponent = exponent * 10 + (c - '0');
    }
    if (exp_negative) exponent = -exponent;
  }

  // Decimal position of the first significant digit: the value lies in [10^lead, 10^(lead+1)).
  const std::string mantissa = std::string(int_digits) + std::string(frac_digits);
  const size_t first = mantissa.find_first_not_of('0');
  if (first == std::string::npos) return negative ? -0.0f : 0.0f;
  const long long lead =
      static_cast<long long>(int_digits.size()) - 1 - static_cast<long long>(first) + exponent;
  const float zero = negative ? -0.0f : 0.0f;
  if (lead > 39) throw Failure(failure_code::kOverflow);
  if (lead < -47) return zero;

  const std::string digits = mantissa.substr(first);
  const long long scale = lead - (static_cast<long long>(digits.size()) - 1);
  const std::string normal = digits + "e" + std::to_string(scale);
  float value = 0;
  const auto [end, ec] = std::from_chars(normal.data(), normal.data() + normal.size(), value);
  (void)end;
  if (ec == std::errc::result_out_of_range) {
    if (lead >= 0) throw Failure(failure_code::kOverflow);
    return zero;
  }
  return negative ? -value : value;
}

bool has_decimal_comma(std::string_view text) {
  size_t i = text.find_first_not_of(" \t");
  if (i == std::string_view::npos) return false;
  if (text[i] == '+' || text[i] == '-') ++i;
  while (i < text.size() && (is_digit(text[i]) || text[i] == '.')) ++i;
  return i + 1 < text.size() && text[i] == ',' && is_digit(text[i + 1]);
}

float read_typed_value(std::string_view text) {
  return typed_value(read_number(text));
}

float typed_value(float number) {
  return number == 0 ? 0.0f : number;
}

}  // namespace gux
