#include "network/plain_section_row.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "core/input_ranges.h"
#include "core/vectors.h"

namespace gux {

namespace {

// The bounds value entry puts on each input, by V number: none off page 1.
struct Bounds {
  std::array<float, kInputCount + 1> low;
  std::array<float, kInputCount + 1> high;
};

const Bounds& input_bounds() {
  static const Bounds bounds = [] {
    Bounds b;
    for (int index = 0; index <= kInputCount; ++index) {
      const InputRange* range = input_range(index);
      b.low[size_t(index)] = range != nullptr ? range->low : -INFINITY;
      b.high[size_t(index)] = range != nullptr ? range->high : INFINITY;
    }
    return b;
  }();
  return bounds;
}

// Longer decimals may lie beyond single precision: the general reader says so.
constexpr size_t kPlainLimit = 24;

// A plain decimal (digits with at most one point, a '-' before them at most) read as value
// entry reads it; false for any other text.
bool plain_value(const char* begin, const char* end, float& value) {
  const size_t size = size_t(end - begin);
  if (size == 0 || size > kPlainLimit) return false;
  // from_chars takes "inf" and "nan", which are no numbers here.
  const char lead = begin[0] == '-' && size > 1 ? begin[1] : begin[0];
  if (!((lead >= '0' && lead <= '9') || lead == '.')) return false;
  const auto [stop, ec] = std::from_chars(begin, end, value, std::chars_format::fixed);
  if (ec != std::errc() || stop != end) return false;
  if (value == 0) value = 0;  // a negative zero is stored as zero
  return true;
}

// The powers of ten a float holds exactly, up to the most digits short_decimal reads.
constexpr float kTens[] = {1, 10, 100, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f};
constexpr int kShortDigits = 7;

// The usual cell, a decimal of at most seven digits ([-]D+ or [-]D+.D+) from `begin` to a
// comma or `end`, read in one scan: its digits make a whole number below 2^24 and its
// point a power of ten up to 10^7, both exact in a float, so that one division rounds as
// from_chars rounds the decimal. Sets `cell_end` and `value` (a negative zero stored as
// zero); false, with neither used, for any other cell.
bool short_decimal(const char* begin, const char* end, const char*& cell_end, float& value) {
  const char* at = begin;
  const bool negative = at < end && *at == '-';
  if (negative) ++at;
  uint32_t whole = 0;
  int digits = 0;
  const auto read_digits = [&] {
    const char* const first = at;
    for (; at < end && unsigned(*at - '0') < 10; ++at) {
      if (++digits > kShortDigits) return false;
      whole = whole * 10 + uint32_t(*at - '0');
    }
    return at > first;
  };
  if (!read_digits()) return false;
  int point = 0;
  if (at < end && *at == '.') {
    ++at;
    const int before = digits;
    if (!read_digits()) return false;
    point = digits - before;
  }
  if (at < end && *at != ',') return false;
  const float magnitude = point == 0 ? float(whole) : float(whole) / kTens[point];
  value = negative && magnitude != 0 ? -magnitude : magnitude;
  cell_end = at;
  return true;
}

// memchr over [begin, end), which may be empty (and begin null).
const char* find_byte(const char* begin, const char* end, char byte) {
  if (begin == end) return nullptr;
  return static_cast<const char*>(std::memchr(begin, byte, size_t(end - begin)));
}

// The end of the text cell at `begin` (its comma, or `end`) into `cell_end`; false when the
// cell holds a quote. A short cell, the usual id or name, in one scan; a long one by memchr.
bool text_cell(const char* begin, const char* end, const char*& cell_end) {
  constexpr ptrdiff_t kShort = 32;
  const char* const stop = end - begin > kShort ? begin + kShort : end;
  for (const char* at = begin; at < stop; ++at) {
    if (*at == ',') {
      cell_end = at;
      return true;
    }
    if (*at == '"') return false;
  }
  if (stop == end) {
    cell_end = end;
    return true;
  }
  const char* const comma = find_byte(stop, end, ',');
  cell_end = comma != nullptr ? comma : end;
  return find_byte(stop, cell_end, '"') == nullptr;
}

}  // namespace

bool parse_plain_section_row(const SectionColumns& columns, std::string_view record,
                             SectionRow& row) {
  const Bounds& bounds = input_bounds();
  const char* at = record.data();
  const char* const end = at + record.size();
  const size_t expected = columns.columns.size();
  row.reset(columns);
  const auto cell_end_from = [end](const char* begin) {
    const char* const comma = find_byte(begin, end, ',');
    return comma != nullptr ? comma : end;
  };
  for (size_t k = 0; k < expected; ++k) {
    const SectionColumn& column = columns.columns[k];
    const char* cell_end = nullptr;
    if (column.kind == SectionColumn::kId || column.kind == SectionColumn::kKeep ||
        column.kind == SectionColumn::kIgnored) {
      if (!text_cell(at, end, cell_end)) return false;
      if (column.kind == SectionColumn::kId) {
        row.id.assign(at, cell_end);
      } else if (column.kind == SectionColumn::kKeep) {
        row.kept[size_t(column.index)].assign(at, cell_end);
      }
    } else {
      float value = 0;
      if (!short_decimal(at, end, cell_end, value)) {
        cell_end = cell_end_from(at);
        if (!plain_value(at, cell_end, value)) return false;
      }
      switch (column.kind) {
        case SectionColumn::kInput: {
          const size_t index = size_t(column.index);
          if (value < bounds.low[index] || value > bounds.high[index]) return false;
          row.values.push_back(value);
          break;
        }
        case SectionColumn::kLength:
          if (value < 0) return false;
          row.length = value;
          break;
        case SectionColumn::kTraffic:
          if (value < 0) return false;
          row.traffic[size_t(column.index)] = value;
          break;
        case SectionColumn::kId:
        case SectionColumn::kKeep:
        case SectionColumn::kIgnored:
          break;
      }
    }
    // Too few cells, or too many.
    if ((cell_end == end) != (k + 1 == expected)) return false;
    if (cell_end != end) at = cell_end + 1;
  }
  return true;
}

}  // namespace gux
