#include "network/record_split.h"

#include <algorithm>
#include <cstring>

namespace gux {

size_t split_records(std::string_view bytes, long first_line, bool file_end,
                     std::vector<RecordBatch::Record>& records, size_t max_records) {
  const char* const base = bytes.data();
  const size_t size = bytes.size();
  size_t start = 0;
  long line = first_line;
  for (size_t count = 0; start < size && count < max_records;) {
    // One record from `start`: on to a line end outside quotes.
    size_t scan = start;
    size_t end = std::string_view::npos;
    long lines_inside = 0;
    bool quoted = false;
    while (scan < size) {
      if (quoted) {
        const void* quote = std::memchr(base + scan, '"', size - scan);
        const size_t stop =
            quote != nullptr ? size_t(static_cast<const char*>(quote) - base) : size;
        lines_inside += std::count(base + scan, base + stop, '\n');
        scan = stop;
        if (quote == nullptr) break;
        // A closing quote, or the first of a doubled one: either way the cell's text goes on
        // outside quotes or in them again at the next quote.
        ++scan;
        if (scan < size && base[scan] == '"') {
          ++scan;
          continue;
        }
        quoted = false;
        continue;
      }
      const void* newline = std::memchr(base + scan, '\n', size - scan);
      const size_t limit =
          newline != nullptr ? size_t(static_cast<const char*>(newline) - base) : size;
      const void* quote = std::memchr(base + scan, '"', limit - scan);
      if (quote == nullptr) {
        scan = limit;
        if (newline != nullptr) end = limit;
        break;
      }
      const size_t at = size_t(static_cast<const char*>(quote) - base);
      // A quote opens a quoted cell only at the start of a cell; elsewhere it is text, which
      // the cells' reading refuses.
      quoted = at == start || base[at - 1] == ',';
      scan = at + 1;
    }
    const bool whole = end != std::string_view::npos;
    const size_t record_end = whole ? end : size;
    const std::string_view record = bytes.substr(start, record_end - start);
    if (whole || file_end ? record_too_long(record) : unended_record_too_long(record.size())) {
      throw SectionsInputError(line, 0, "record longer than 1 MiB");
    }
    if (!whole) {
      if (!file_end) return start;
      if (quoted) throw SectionsInputError(line, 0, "a quoted cell is not closed");
    }
    size_t text_end = record_end;
    if (text_end > start && base[text_end - 1] == '\r') --text_end;
    if (text_end > start) {
      records.push_back({start, text_end, line});
      ++count;
    }
    line += lines_inside + 1;
    start = whole ? end + 1 : size;
  }
  return start;
}

size_t after_line_ends(std::string_view bytes, size_t count) {
  if (count == 0) return 0;
  // Counted a block at a time, which vectorises; the last block line end by line end.
  constexpr size_t kBlock = size_t(1) << 14;
  size_t at = 0;
  for (; at < bytes.size(); at += kBlock) {
    const std::string_view block = bytes.substr(at, kBlock);
    const auto in_block = size_t(std::count(block.begin(), block.end(), '\n'));
    if (in_block >= count) break;
    count -= in_block;
  }
  for (; at < bytes.size(); ++at) {
    const void* newline = std::memchr(bytes.data() + at, '\n', bytes.size() - at);
    if (newline == nullptr) break;
    at = size_t(static_cast<const char*>(newline) - bytes.data());
    if (--count == 0) return at + 1;
  }
  return std::string_view::npos;
}

}  // namespace gux
