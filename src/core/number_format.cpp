/*
 * Turns floats and doubles into text by way of their exact decimal digits, so that rounding is
 * done on the true value and not on an already shortened one. exact_decimal() expands the value
 * into a Decimal and round_digits() cuts it to the places wanted; the picture fields and
 * free_digits() then lay out the digits that are left. format_picture() first splits its picture
 * into literal and field tokens and then walks them, while the free-format functions share
 * free_digits(). exact_number() also calls read_number() to test its own output.
 */
#include "core/number_format.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/number_reading.h"
#include "platform/failure.h"

namespace gux {

namespace {

// The exact decimal value of a double: 0.<digits> x 10^point, digits without leading or
// trailing zeros (empty for zero).
struct Decimal {
  // Set for -0 too, and kept when rounding leaves no digits, so code that prints the sign has to
  // look at zero() as well.
  bool negative = false;
  std::string digits;
  int point = 0;

  bool zero() const { return digits.empty(); }
  // Digit k of the expansion, counting from the first significant one; zeros beyond.
  char at(int k) const { return k >= 0 && k < int(digits.size()) ? digits[size_t(k)] : '0'; }
};

void strip_trailing_zeros(Decimal& d) {
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
}

Decimal exact_decimal(double x) {
  if (!std::isfinite(x)) throw Failure(failure_code::kOverflow);
  Decimal d;
  d.negative = std::signbit(x);
  x = std::fabs(x);
  if (x == 0) return d;
  // Every double is a whole number times a power of two, so its decimal expansion ends
  // after as many places as that power has negative binary places.
  int exp2 = 0;
  const double mantissa = std::frexp(x, &exp2);
  // A double has 53 significant bits, so this product is a whole number; 0.25 gives 2^52 with exp2
  // -1, hence 53 + 1 - 52 = 2 places.
  const auto whole = std::uint64_t(std::ldexp(mantissa, 53));
  const int places = std::max(0, 53 - exp2 - std::countr_zero(whole));
  // Up to 309 integer digits and 1074 places; to_chars ignores the locale.
  char buf[1500];
  const auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, places);
  const std::string_view text(buf, size_t(res.ptr - buf));
  const size_t dot = text.find('.');
  const std::string_view int_part = text.substr(0, dot);
  const std::string_view frac_part =
      dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);
  std::string all = std::string(int_part) + std::string(frac_part);
  // Zeros are skipped across the point: 0.05 has the integer part "0" and its first digit at index
  // 2, so point becomes 1 - 2 = -1.
  const size_t first = all.find_first_not_of('0');
  d.digits = all.substr(first);
  d.point = int(int_part.size()) - int(first);
  strip_trailing_zeros(d);
  return d;
}

// Keeps the first `keep` digits, rounding half away from zero on the exact value.
void round_digits(Decimal& d, int keep) {
  if (keep >= int(d.digits.size())) return;
  if (keep < 0) {
    d.digits.clear();
    return;
  }
  // The first dropped digit settles it, because the digits are exact: 1.005 is stored as
  // 1.00499..., so two places give 1.00.
  const bool up = d.digits[size_t(keep)] >= '5';
  d.digits.resize(size_t(keep));
  if (up) {
    int i = keep - 1;
    while (i >= 0 && d.digits[size_t(i)] == '9') d.digits[size_t(i--)] = '0';
    // All kept digits were nines, or none was kept: 9.99 cut to two digits becomes "100" with
    // point 2, which is 10, and 0.7 cut to none becomes 1.
    if (i < 0) {
      d.digits.insert(d.digits.begin(), '1');
      ++d.point;
    } else {
      ++d.digits[size_t(i)];
    }
  }
  strip_trailing_zeros(d);
}

// Takes bare digits: a sign in front would be counted as a position, so fixed_field() adds it
// afterwards.
std::string group_thousands(const std::string& digits) {
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

// min_digits is a least length; a three-digit exponent is written whole, as in E+100, and can push
// a field past its width.
std::string exponent_text(int e, int min_digits) {
  std::string digits = std::to_string(std::abs(e));
  if (int(digits.size()) < min_digits) digits.insert(0, size_t(min_digits) - digits.size(), '0');
  return std::string("E") + (e < 0 ? '-' : '+') + digits;
}

// ---- pictures ----

struct Field {
  int before = 0;  // positions before the point: '#' and ','
  int after = 0;   // '#' after the point
  bool point = false;
  bool comma = false;
  bool exponent = false;

  // The four carets are the room for a letter, a sign and two exponent digits.
  int width() const { return before + after + (point ? 1 : 0) + (exponent ? 4 : 0); }
};

struct Token {
  bool is_field = false;
  std::string literal;
  Field field;
};

std::vector<Token> parse_picture(std::string_view pic) {
  std::vector<Token> tokens;
  auto add_literal = [&](char c) {
    if (tokens.empty() || tokens.back().is_field) tokens.push_back(Token{});
    tokens.back().literal += c;
  };
  size_t i = 0;
  const size_t n = pic.size();
  while (i < n) {
    const char c = pic[i];
    if (c == '_') {
      // An underscore that ends the picture has nothing after it and stands for itself.
      add_literal(i + 1 < n ? pic[i + 1] : '_');
      i += 2;
      continue;
    }
    const bool starts_field = c == '#' || (c == '.' && i + 1 < n && pic[i + 1] == '#');
    if (!starts_field) {
      add_literal(c);
      ++i;
      continue;
    }
    // A field takes one point at most, so "##.##.##" gives the fields "##.##" and ".##".
    Field f;
    while (i < n) {
      if (pic[i] == '#') {
        ++f.before;
      } else if (pic[i] == ',' && f.before > 0 && i + 1 < n &&
                 (pic[i + 1] == '#' || pic[i + 1] == ',' || pic[i + 1] == '.')) {
        // A comma inside the integer digits; one at the end of them is literal text.
        ++f.before;
        f.comma = true;
      } else {
        break;
      }
      ++i;
    }
    if (i < n && pic[i] == '.') {
      f.point = true;
      ++i;
      while (i < n && pic[i] == '#') {
        ++f.after;
        ++i;
      }
    }
    if (pic.substr(i, 4) == "^^^^") {
      f.exponent = true;
      i += 4;
    }
    tokens.push_back(Token{true, {}, f});
  }
  return tokens;
}

std::string fit(const Field& f, const std::string& text) {
  const int w = f.width();
  if (int(text.size()) > w) return "%" + text;
  return std::string(size_t(w) - text.size(), ' ') + text;
}

std::string fixed_field(const Field& f, double value) {
  Decimal d = exact_decimal(value);
  // The digits before the point count towards the total kept. For 0.001 point is -2, so two places
  // keep 0 digits and the text becomes 0.00.
  round_digits(d, d.point + f.after);
  std::string int_digits;
  for (int k = 0; k < d.point; ++k) int_digits += d.at(k);
  if (f.comma) int_digits = group_thousands(int_digits);
  // A leading zero is shown only if the picture has a position for it: 0.25 gives "0.25" in "#.##"
  // and ".25" in ".##".
  if (int_digits.empty() && f.before > 0) int_digits = "0";
  // -0.001 in "#.##" rounds to no digits and so loses its minus.
  std::string text = (d.negative && !d.zero() ? "-" : "") + int_digits;
  if (f.point) {
    text += '.';
    for (int k = d.point; k < d.point + f.after; ++k) text += d.at(k);
  }
  return fit(f, text);
}

std::string exponent_field(const Field& f, double value) {
  Decimal d = exact_decimal(value);
  const int int_places = f.before - 1;  // one position before the point holds the sign
  int frac_places = f.after;
  bool point = f.point;
  if (int_places + frac_places <= 0) {
    // No room for a single digit: show one decimal anyway, which marks it too wide.
    frac_places = 1;
    point = true;
  }
  const int significant = int_places + frac_places;
  int e = 0;
  if (!d.zero()) {
    round_digits(d, significant);
    // Taken after rounding, which can move the point: 9.99 in "##.#^^^^" becomes " 1.0E+01".
    e = d.point - int_places;
  }
  std::string text(1, d.negative && !d.zero() ? '-' : ' ');
  for (int k = 0; k < int_places; ++k) text += d.at(k);
  if (point) text += '.';
  for (int k = int_places; k < significant; ++k) text += d.at(k);
  text += exponent_text(e, 2);
  return fit(f, text);
}

std::string render_field(const Field& f, double value) {
  return f.exponent ? exponent_field(f, value) : fixed_field(f, value);
}

// ---- free format ----

// The free-format digits of v with at most `significant` significant digits; fixed
// notation while it needs at most `significant` digit positions.
std::string free_digits(float v, int significant) {
  Decimal d = exact_decimal(double(v));
  if (d.zero()) return "0";
  round_digits(d, significant);
  const int k = int(d.digits.size());
  const int p = d.point;
  std::string out = d.negative ? "-" : "";
  // Fixed notation needs p positions from 1 up and k - p below 1. With 7 allowed, 1000000 (p = 7)
  // stays fixed, while 1.5E-07 (k = 2, p = -6) would take 8.
  const bool fixed = p >= 1 ? p <= significant : k - p <= significant;
  if (fixed) {
    if (p >= k) {
      out += d.digits + std::string(size_t(p - k), '0');
    } else if (p > 0) {
      out += d.digits.substr(0, size_t(p)) + "." + d.digits.substr(size_t(p));
    } else {
      out += "." + std::string(size_t(-p), '0') + d.digits;
    }
  } else {
    out += d.digits[0];
    if (k > 1) out += "." + d.digits.substr(1);
    out += exponent_text(p - 1, 2);
  }
  return out;
}

}  // namespace

std::string format_picture(std::string_view picture, std::span<const double> values) {
  const std::vector<Token> tokens = parse_picture(picture);
  std::string out;
  bool has_field = false;
  for (const Token& t : tokens) has_field = has_field || t.is_field;
  // Without a field no value is ever used up, so with values given the loop below would not end.
  if (!has_field) {
    for (const Token& t : tokens) out += t.literal;
    return out;
  }
  size_t next = 0;
  for (;;) {
    for (const Token& t : tokens) {
      if (!t.is_field) {
        out += t.literal;
        continue;
      }
      if (next == values.size()) return out;
      out += render_field(t.field, values[next++]);
    }
    // Checked again after a full pass, so that the picture's opening text is not repeated: "a#b"
    // gives "a1b" for 1, not "a1ba".
    if (next == values.size()) return out;
  }
}

std::string format_picture(std::string_view picture, double value) {
  return format_picture(picture, std::span<const double>(&value, 1));
}

std::string format_picture(std::string_view picture, std::initializer_list<double> values) {
  return format_picture(picture, std::span<const double>(values.begin(), values.size()));
}

std::string free_number(float value) {
  return free_digits(value, 7);
}

std::string free_format(float value) {
  return (value < 0 ? "" : " ") + free_number(value) + " ";
}

std::string plain_number(float value) {
  return (value < 0 ? "" : " ") + free_number(value);
}

std::string exact_number(float value) {
  // free_digits() writes "0" for either zero, so the sign of -0 has to be put back here.
  if (value == 0) return std::signbit(value) ? "-0" : "0";
  std::string text;
  // Nine significant digits tell every float apart, so the last pass is sure to match. 16777216
  // gives 1.677722E+07 with seven, which reads back as 16777220, and is written whole with eight.
  for (int significant = 7; significant <= 9; ++significant) {
    text = free_digits(value, significant);
    const float back = read_number(text);
    if (std::bit_cast<std::uint32_t>(back) == std::bit_cast<std::uint32_t>(value)) break;
  }
  return text;
}

std::string csv_string(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
  return out;
}

}  // namespace gux
