// What the check of a sections file parsed, kept for its costing so that each cell is read
// once: the rows of each chunk of records, with the chunk's line, size and a hash of its
// bytes. The costing reads the file again and takes a chunk's rows from here only when the
// chunk it read has the same line, size and hash; otherwise (a file changed between the
// readings, rows past the bound) it parses the chunk again.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "network/record_split.h"
#include "network/sections_csv.h"

namespace gux {

// The bytes the rows kept from one reading of a file may hold. A row of six inputs and a
// short id takes about 45 bytes, so a million such sections are kept whole; a larger file
// has its first rows kept and the rest parsed again.
inline constexpr size_t kKeptSectionBytes = size_t(64) << 20;

// A hash of `bytes`, to tell whether a chunk read again holds the bytes it held.
uint64_t chunk_hash(std::string_view bytes);

// The rows of one chunk as parse_section_row gave them.
class KeptChunk {
 public:
  // Empties it for the rows of `chunk`, `records` of them, of a file of `columns`.
  void start(const SectionColumns& columns, const RecordChunk& chunk, size_t records);
  // Appends the next row.
  void add(const SectionRow& row);
  // Whether it holds the rows of `chunk`, read again: its line, size and hash.
  bool holds(const RecordChunk& chunk) const;

  size_t rows() const { return rows_; }
  // The k-th row, into `row`, as parse_section_row filled it.
  void row(size_t k, SectionRow& row) const;
  // What its buffers hold.
  size_t bytes() const;

 private:
  friend class KeptSections;
  long first_line_ = 0;
  size_t size_ = 0;
  uint64_t hash_ = 0;
  size_t rows_ = 0;
  size_t values_ = 0;              // inputs a row
  size_t traffic_ = 0;             // vehicles a row
  size_t kept_ = 0;                // kept cells a row
  std::vector<float> numbers_;     // by row: the inputs, the length, each vehicle's traffic
  std::string texts_;              // by row: the id, then the kept cells
  std::vector<uint32_t> text_at_;  // where each text starts, and the end of the last
};

// The chunks of one reading, in the order read, up to a bound on their bytes: the first
// chunk that would pass it closes the store, and no later chunk is kept.
class KeptSections {
 public:
  explicit KeptSections(size_t budget) : budget_(budget), open_(budget > 0) {}

  // Whether chunks are still taken; the workers build none once it is closed.
  bool open() const { return open_.load(std::memory_order_relaxed); }
  // Takes the rows of the next chunk in the file's order (the writer's), leaving `chunk`
  // empty, or closes the store when they do not fit.
  void take(KeptChunk& chunk);
  // The rows of `chunk`, read again, when they are kept with its bytes; nullptr otherwise.
  // Safe on several threads at once once no more is taken.
  const KeptChunk* find(const RecordChunk& chunk) const;

 private:
  size_t budget_;
  size_t held_ = 0;
  std::atomic<bool> open_;
  std::vector<KeptChunk> chunks_;
};

}  // namespace gux
