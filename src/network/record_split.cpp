#include "network/record_split.h"

#include <algorithm>
#include <cstring>

#if defined(__x86_64__)
#include <emmintrin.h>
#endif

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

size_t count_bytes(std::string_view bytes, char byte) {
  const char* const base = bytes.data();
  const size_t size = bytes.size();
  size_t at = 0;
  size_t total = 0;
#if defined(__x86_64__)
  // 16 bytes at a time, each line end a 1 in a byte lane; the lanes summed before they could
  // overflow.
  const __m128i wanted = _mm_set1_epi8(byte);
  const size_t whole = size - size % 16;
  while (at < whole) {
    __m128i lanes = _mm_setzero_si128();
    const size_t stop = std::min(whole, at + size_t(255) * 16);
    for (; at < stop; at += 16) {
      const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(base + at));
      lanes = _mm_sub_epi8(lanes, _mm_cmpeq_epi8(block, wanted));
    }
    const __m128i sums = _mm_sad_epu8(lanes, _mm_setzero_si128());
    total += size_t(_mm_cvtsi128_si64(sums)) + size_t(_mm_extract_epi16(sums, 4));
  }
#endif
  return total + size_t(std::count(base + at, base + size, byte));
}

void split_chunk(const RecordChunk& chunk, std::vector<RecordBatch::Record>& records) {
  records.clear();
  if (!chunk.quote_cut) {
    split_records(chunk.bytes, chunk.first_line, chunk.file_end, records);
    return;
  }
  const std::string_view bytes = chunk.bytes;
  size_t end = 0;
  try {
    end = split_records(bytes, chunk.first_line, chunk.file_end, records);
  } catch (const SectionsInputError&) {
    end = std::string_view::npos;
  }
  if (end == bytes.size()) return;
  // Not cut where a record ends: the records before the one that is not whole stand, and it
  // is read again from where it starts.
  size_t start = 0;
  long line = chunk.first_line;
  if (!records.empty()) {
    const RecordBatch::Record& last = records.back();
    start = bytes.find('\n', last.end);
    start = start == std::string_view::npos ? bytes.size() : start + 1;
    line = last.line + long(count_line_ends(bytes.substr(last.begin, last.end - last.begin))) + 1;
  }
  throw MiscutChunk(chunk.offset + start, line);
}

size_t after_line_ends(std::string_view bytes, size_t count) {
  if (count == 0) return 0;
  // Counted a block at a time; the block that holds the last one a smaller block at a time,
  // then line end by line end.
  size_t at = 0;
  for (const size_t block : {size_t(1) << 12, size_t(64)}) {
    for (; at < bytes.size(); at += block) {
      const size_t in_block = count_line_ends(bytes.substr(at, block));
      if (in_block >= count) break;
      count -= in_block;
    }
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
