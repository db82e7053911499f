// Pictures and free format on any picture and any values.
//
// A picture's output is its literal text with each field in its place: a field takes
// exactly its width (blanks, then the number), or '%' and the whole number when that is
// wider; either way the number shown is the value rounded to the field's last digit. A
// value that is not finite is Failure 6, and nothing else is ever thrown. Free format has
// at most 7 significant digits and reads back to the value so rounded; the exact form of
// the data files reads back bit for bit.
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "core/number_format.h"
#include "core/number_reading.h"
#include "platform/failure.h"
#include "support/fuzz_check.h"

namespace {

using gux::fuzz::FuzzInput;
using gux::fuzz::same_bits;

// ---- the picture's pieces, read from the picture rules ----

struct Piece {
  bool field = false;
  std::string literal;
  int width = 0;  // every position of the field: '#', ',', '.', and 4 for "^^^^"
  int after = 0;  // '#' after the point
  bool point = false;
  bool comma = false;
  bool exponent = false;
};

std::vector<Piece> pieces_of(std::string_view p) {
  std::vector<Piece> out;
  auto literal = [&](char c) {
    if (out.empty() || out.back().field) out.push_back(Piece{});
    out.back().literal += c;
  };
  std::size_t i = 0;
  while (i < p.size()) {
    if (p[i] == '_') {  // "_x" is a literal x; a '_' that ends the picture is itself
      literal(i + 1 < p.size() ? p[i + 1] : '_');
      i += 2;
      continue;
    }
    if (!(p[i] == '#' || (p[i] == '.' && i + 1 < p.size() && p[i + 1] == '#'))) {
      literal(p[i++]);
      continue;
    }
    Piece f;
    f.field = true;
    int digits = 0;
    // '#' and the commas between them; a comma not followed by more of the field is text.
    for (; i < p.size(); ++i) {
      const bool more = i + 1 < p.size() && (p[i + 1] == '#' || p[i + 1] == ',' || p[i + 1] == '.');
      if (p[i] == '#') {
        ++digits;
      } else if (p[i] == ',' && digits > 0 && more) {
        f.comma = true;
      } else {
        break;
      }
      ++f.width;
    }
    if (i < p.size() && p[i] == '.') {
      f.point = true;
      ++f.width;
      for (++i; i < p.size() && p[i] == '#'; ++i) ++f.after, ++f.width;
    }
    if (p.substr(i, 4) == "^^^^") {
      f.exponent = true;
      f.width += 4;
      i += 4;
    }
    out.push_back(f);
  }
  return out;
}

// The number a field shows: optional sign, digits (grouped by commas when the field has
// them), optional point and digits, optional exponent; what it reads as, and the value of
// its last digit.
struct Shown {
  long double value = 0;  // long double: the last digit of 5E-324 is beyond a double
  long double unit = 1;
};

std::optional<Shown> read_shown(std::string_view t, const Piece& f) {
  std::size_t i = 0;
  if (f.exponent && i < t.size() && t[i] == ' ') ++i;  // the sign's position, blank
  if (i < t.size() && t[i] == '-') ++i;
  std::string digits;
  int group = -1;  // digits since the last comma, -1 before any comma
  int lead = 0;
  for (; i < t.size() && (std::isdigit(static_cast<unsigned char>(t[i])) || t[i] == ','); ++i) {
    if (t[i] == ',') {
      if (!f.comma || lead == 0 || (group >= 0 && group != 3) || (group < 0 && lead > 3)) return {};
      group = 0;
      continue;
    }
    digits += t[i];
    ++lead;
    if (group >= 0) ++group;
  }
  if (group >= 0 && group != 3) return {};
  int after = 0;
  if (i < t.size() && t[i] == '.') {
    digits += '.';
    for (++i; i < t.size() && std::isdigit(static_cast<unsigned char>(t[i])); ++i, ++after)
      digits += t[i];
  }
  int exponent = 0;
  if (i < t.size() && t[i] == 'E') {
    if (i + 2 >= t.size() || (t[i + 1] != '+' && t[i + 1] != '-')) return {};
    std::size_t j = i + 2;
    const std::size_t start = j;
    while (j < t.size() && std::isdigit(static_cast<unsigned char>(t[j]))) ++j;
    if (j - start < 2) return {};
    exponent = std::atoi(std::string(t.substr(i + 1, j - i - 1)).c_str());
    i = j;
  } else if (f.exponent) {
    return {};
  }
  if (i != t.size() || digits.empty() || digits == ".") return {};
  Shown s;
  const bool negative =
      t.find('-') != std::string_view::npos && t.find('-') < t.find_first_of("0123456789.");
  s.value = std::strtold(digits.c_str(), nullptr) * std::pow(10.0L, exponent);
  if (negative) s.value = -s.value;
  s.unit = std::pow(10.0L, exponent - after);
  return s;
}

// The value rounded to the field's last digit, within the error of reading the text.
bool rounds_to(double x, const Shown& s) {
  const long double slack = 1e-15L * (std::fabs(x) + std::fabs(s.value));
  return std::fabs(s.value - x) <= 0.5L * s.unit + slack;
}

// Walks the output against the pieces, field by field; an overflowing field's number may
// end at any place from which the rest matches.
bool matches(const std::string& out, std::size_t pos, const std::vector<Piece>& ps,
             std::size_t piece, const std::vector<double>& values, std::size_t next, int budget) {
  if (--budget < 0) return true;  // deep enough: the rest was checked by other paths
  for (;;) {
    if (piece == ps.size()) {
      if (next == values.size()) return pos == out.size();
      piece = 0;  // the picture starts again
    }
    const Piece& p = ps[piece];
    if (!p.field) {
      if (out.compare(pos, p.literal.size(), p.literal) != 0) return false;
      pos += p.literal.size();
      ++piece;
      continue;
    }
    if (next == values.size()) return pos == out.size();
    const double x = values[next];
    if (pos < out.size() && out[pos] == '%') {
      for (std::size_t end = pos + 1 + std::size_t(p.width) + 1; end <= out.size(); ++end) {
        const auto shown = read_shown(std::string_view(out).substr(pos + 1, end - pos - 1), p);
        if (shown && rounds_to(x, *shown) &&
            matches(out, end, ps, piece + 1, values, next + 1, budget))
          return true;
      }
      return false;
    }
    if (pos + std::size_t(p.width) > out.size()) return false;
    std::string_view text = std::string_view(out).substr(pos, std::size_t(p.width));
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return false;
    // The exponent form keeps its sign position, blank for a positive number.
    text.remove_prefix(p.exponent && first > 0 ? first - 1 : first);
    const auto shown = read_shown(text, p);
    if (!shown || !rounds_to(x, *shown)) return false;
    pos += std::size_t(p.width);
    ++piece;
    ++next;
  }
}

void check_picture(FuzzInput& in) {
  static constexpr char kAlphabet[] = "####,,..^^^^_ab%-$*";
  std::string picture;
  const int length = in.in_range(0, 24);
  for (int i = 0; i < length; ++i) {
    const std::uint8_t b = in.byte();
    // Printable characters as they are, the others mostly the picture's own characters.
    picture += (b >= 32 && b < 127) || b >= 240 ? char(b) : kAlphabet[b % (sizeof kAlphabet - 1)];
  }
  std::vector<double> values;
  const int count = in.in_range(0, 4);
  for (int i = 0; i < count; ++i) {
    // Raw doubles, floats widened as the program's values are, and small decimals.
    switch (in.byte() % 3) {
      case 0:
        values.push_back(in.raw<double>());
        break;
      case 1:
        values.push_back(double(in.raw<float>()));
        break;
      default:
        values.push_back(double(std::int16_t(in.raw<std::uint16_t>())) / 8.0);
        break;
    }
  }
  const std::vector<Piece> ps = pieces_of(picture);
  bool has_field = false;
  for (const Piece& p : ps) has_field = has_field || p.field;
  bool finite = true;
  for (double x : values) finite = finite && std::isfinite(x);

  std::string out;
  try {
    out = gux::format_picture(picture, values);
  } catch (const gux::Failure& f) {
    FUZZ_CHECK(f.code() == gux::failure_code::kOverflow && has_field && !finite);
    return;
  }
  FUZZ_CHECK(finite || !has_field);
  if (!has_field) {
    std::string text;
    for (const Piece& p : ps) text += p.literal;
    FUZZ_CHECK(out == text);
    return;
  }
  if (std::getenv("FUZZ_VERBOSE")) {
    std::fprintf(stderr, "picture [%s] output [%s] values", picture.c_str(), out.c_str());
    for (double x : values) std::fprintf(stderr, " %.17g", x);
    std::fprintf(stderr, "\n");
  }
  FUZZ_CHECK(matches(out, 0, ps, 0, values, 0, 64));
}

void check_free(FuzzInput& in) {
  const float v = in.raw<float>();
  if (!std::isfinite(v)) {
    bool failed = false;
    try {
      gux::free_number(v);
    } catch (const gux::Failure& f) {
      failed = f.code() == gux::failure_code::kOverflow;
    }
    FUZZ_CHECK(failed);
    return;
  }
  const std::string s = gux::free_number(v);
  FUZZ_CHECK(!s.empty() && s.find(' ') == std::string::npos);
  int significant = 0;
  bool started = false;
  const std::size_t e = s.find('E');
  for (char c : s.substr(0, e)) {
    if (c >= '1' && c <= '9') started = true;
    if (started && std::isdigit(static_cast<unsigned char>(c))) ++significant;
  }
  FUZZ_CHECK(significant <= 7);
  if (e == std::string::npos) {
    int positions = 0;
    for (char c : s) positions += std::isdigit(static_cast<unsigned char>(c)) ? 1 : 0;
    FUZZ_CHECK(positions <= 7 || s == "0");
  }
  // Rounded to 7 significant digits: within half a unit of the 7th digit.
  const double back = std::strtod(s.c_str(), nullptr);
  const double x = double(v);
  FUZZ_CHECK(std::fabs(back - x) <= 5e-7 * std::fabs(x) * (1 + 1e-9) + 1e-300);
  FUZZ_CHECK(gux::free_format(v) == (v < 0 ? "" : " ") + s + " ");
  FUZZ_CHECK(gux::plain_number(v) == (v < 0 ? "" : " ") + s);

  const std::string exact = gux::exact_number(v);
  FUZZ_CHECK(same_bits(gux::read_number(exact), v));
  FUZZ_CHECK(exact.find(' ') == std::string::npos);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput in(data, size);
  if (in.byte() % 2 == 0) {
    check_picture(in);
  } else {
    check_free(in);
  }
  return 0;
}
