#include "network/plain_section_row.h"

#include <array>
#include <charconv>
#include <cmath>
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

// memchr over [begin, end), which may be empty (and begin null).
const char* find_byte(const char* begin, const char* end, char byte) {
  if (begin == end) return nullptr;
  return static_cast<const char*>(std::memchr(begin, byte, size_t(end - begin)));
}

}  // namespace

bool parse_plain_section_row(const SectionColumns& columns, std::string_view record,
                             SectionRow& row) {
  const Bounds& bounds = input_bounds();
  const char* at = record.data();
  const char* const end = at + record.size();
  const size_t expected = columns.columns.size();
  row.reset(columns);
  for (size_t k = 0; k < expected; ++k) {
    const char* const comma = find_byte(at, end, ',');
    const char* const cell_end = comma != nullptr ? comma : end;
    // Too few cells, or too many.
    if ((comma == nullptr) != (k + 1 == expected)) return false;
    const SectionColumn& column = columns.columns[k];
    if (column.kind == SectionColumn::kId || column.kind == SectionColumn::kKeep ||
        column.kind == SectionColumn::kIgnored) {
      if (find_byte(at, cell_end, '"') != nullptr) return false;
      if (column.kind == SectionColumn::kId) {
        row.id.assign(at, cell_end);
      } else if (column.kind == SectionColumn::kKeep) {
        row.kept[size_t(column.index)].assign(at, cell_end);
      }
    } else {
      float value = 0;
      if (!plain_value(at, cell_end, value)) return false;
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
    if (comma != nullptr) at = comma + 1;
  }
  return true;
}

}  // namespace gux
