/*
 * Holds the parsed rows of chunks in memory, within a byte budget, so that a chunk met again can
 * give its rows back without being parsed. A KeptChunk is started from its columns and bytes,
 * filled row by row, then moved into KeptSections by take. Later find looks a chunk up and row
 * copies one of its rows out. Chunks must be taken in order of first line, because find searches
 * them by halves.
 */
#include "network/kept_sections.h"

#include <algorithm>
#include <cstring>

namespace gux {

namespace {

// One step of the hash: bijective in `hash` for each word, so that bytes that differ in
// one word always hash apart.
uint64_t mix(uint64_t hash, uint64_t word) {
  // An odd multiplier can be undone modulo 2^64, and so can the shift below; an even one would
  // lose bits.
  hash = (hash ^ word) * 0x9E3779B97F4A7C15ull;
  return hash ^ (hash >> 29);
}

}  // namespace

uint64_t chunk_hash(std::string_view bytes) {
  // Four words at a time in four lanes, so that the multiplications overlap.
  uint64_t lanes[4] = {1, 2, 3, 4};
  const char* const data = bytes.data();
  size_t k = 0;
  for (; k + 32 <= bytes.size(); k += 32) {
    for (size_t lane = 0; lane < 4; ++lane) {
      uint64_t word;
      std::memcpy(&word, data + k + 8 * lane, 8);
      lanes[lane] = mix(lanes[lane], word);
    }
  }
  // Starting from the size tells a short tail, padded with zeros below, from one that really ends
  // in zero bytes.
  uint64_t hash = bytes.size();
  for (const uint64_t lane : lanes) hash = mix(hash, lane);
  for (; k < bytes.size(); k += 8) {
    uint64_t word = 0;
    std::memcpy(&word, data + k, std::min<size_t>(8, bytes.size() - k));
    hash = mix(hash, word);
  }
  return hash;
}

void KeptChunk::start(const SectionColumns& columns, const RecordChunk& chunk, size_t records) {
  first_line_ = chunk.first_line;
  size_ = chunk.bytes.size();
  hash_ = chunk_hash(chunk.bytes);
  rows_ = 0;
  values_ = columns.inputs.size();
  traffic_ = columns.traffic_columns.size();
  kept_ = columns.keep_columns.size();
  numbers_.clear();
  numbers_.reserve(records * (values_ + 1 + traffic_));
  texts_.clear();
  // Text n runs from entry n to entry n + 1, hence the leading 0: id "ab" and one kept cell "xyz"
  // give 0, 2, 5.
  text_at_.assign(1, 0);
  text_at_.reserve(records * (1 + kept_) + 1);
}

void KeptChunk::add(const SectionRow& row) {
  // The row must have exactly the counts of values, traffic and kept cells set in start, since
  // row() finds every later row by a fixed stride.
  numbers_.insert(numbers_.end(), row.values.begin(), row.values.end());
  numbers_.push_back(row.length);
  numbers_.insert(numbers_.end(), row.traffic.begin(), row.traffic.end());
  texts_ += row.id;
  text_at_.push_back(uint32_t(texts_.size()));
  for (const std::string& cell : row.kept) {
    texts_ += cell;
    text_at_.push_back(uint32_t(texts_.size()));
  }
  ++rows_;
}

bool KeptChunk::holds(const RecordChunk& chunk) const {
  // The hash, which reads all the bytes, is worked out only when line and size already agree.
  return chunk.first_line == first_line_ && chunk.bytes.size() == size_ &&
         chunk_hash(chunk.bytes) == hash_;
}

void KeptChunk::row(size_t k, SectionRow& row) const {
  // With 3 values and 2 traffic columns a row takes 6 numbers: row 2 starts at 12 and its length
  // is at 15.
  const float* numbers = numbers_.data() + k * (values_ + 1 + traffic_);
  row.values.assign(numbers, numbers + values_);
  row.length = numbers[values_];
  row.traffic.assign(numbers + values_ + 1, numbers + values_ + 1 + traffic_);
  const uint32_t* at = text_at_.data() + k * (1 + kept_);
  row.id.assign(texts_, at[0], at[1] - at[0]);
  row.kept.resize(kept_);
  for (size_t cell = 0; cell < kept_; ++cell) {
    row.kept[cell].assign(texts_, at[cell + 1], at[cell + 2] - at[cell + 1]);
  }
}

size_t KeptChunk::bytes() const {
  return sizeof(KeptChunk) + numbers_.capacity() * sizeof(float) + texts_.capacity() +
         text_at_.capacity() * sizeof(uint32_t);
}

void KeptSections::take(KeptChunk& chunk) {
  if (!open()) return;
  // The texts grew by doubling: what they hold is what is kept.
  chunk.texts_.shrink_to_fit();
  const size_t bytes = chunk.bytes();
  if (held_ + bytes > budget_) {
    // A chunk that would pass the budget stays with the caller, and those already held remain.
    open_.store(false, std::memory_order_relaxed);
    return;
  }
  held_ += bytes;
  chunks_.push_back(std::move(chunk));
  // Gives the caller an empty chunk in place of the moved-from one.
  chunk = KeptChunk();
}

const KeptChunk* KeptSections::find(const RecordChunk& chunk) const {
  const auto at =
      std::lower_bound(chunks_.begin(), chunks_.end(), chunk.first_line,
                       [](const KeptChunk& kept, long line) { return kept.first_line_ < line; });
  if (at == chunks_.end() || !at->holds(chunk)) return nullptr;
  return &*at;
}

}  // namespace gux
