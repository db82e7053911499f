// The rows the check of a sections file keeps for its costing: given back as parsed, only
// for a chunk read again with the same bytes, and within their bound.
#include "network/kept_sections.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gux {
namespace {

RecordChunk chunk_of(std::string bytes, long first_line) {
  RecordChunk chunk;
  chunk.bytes = std::move(bytes);
  chunk.first_line = first_line;
  return chunk;
}

bool same_row(const SectionRow& a, const SectionRow& b) {
  return a.id == b.id && a.values == b.values && a.length == b.length && a.traffic == b.traffic &&
         a.kept == b.kept;
}

TEST(KeptChunk, GivesEachRowBackAsItWasParsed) {
  const SectionColumns columns =
      parse_sections_header({"id", "road", "length", "aadt.car", "aadt.bus", "V4", "V5"}, 1,
                            {"car", "bus"}, HeaderRules{{"road"}, true, false});
  const std::vector<SectionRow> rows = {
      {"a", {3, 2}, 1.5f, {100, -1}, {"North"}},
      {"", {-0.5f, 0}, 0, {-1, 7}, {""}},
      {"b, \"c\"", {12, 9}, 1e30f, {0, 0}, {std::string(5000, 'r')}},
  };
  const RecordChunk chunk = chunk_of("the bytes", 4);
  KeptChunk kept;
  kept.start(columns, chunk, rows.size());
  for (const SectionRow& row : rows) kept.add(row);
  ASSERT_EQ(kept.rows(), rows.size());
  // Read back in any order, into a row that held something else.
  SectionRow row{"old", {1, 2, 3}, 9, {1, 2, 3}, {"x", "y"}};
  for (size_t k : {2, 0, 1, 2}) {
    kept.row(k, row);
    EXPECT_TRUE(same_row(row, rows[k])) << k;
  }

  // A file of ids alone: no numbers, no kept cells.
  const SectionColumns ids = parse_sections_header({"id"}, 1);
  KeptChunk bare;
  bare.start(ids, chunk, 2);
  bare.add({"p", {}, 0, {}, {}});
  bare.add({"q", {}, 0, {}, {}});
  bare.row(1, row);
  EXPECT_TRUE(same_row(row, SectionRow{"q", {}, 0, {}, {}}));
}

TEST(KeptSections, FindsAChunksRowsOnlyWhenItIsReadAgainWithTheSameBytes) {
  const SectionColumns columns = parse_sections_header({"id", "V4"}, 1);
  const std::string bytes =
      "id1,3\nid2,4\nlonger than thirty-two bytes, to fill the hash's lanes\n";
  KeptSections store(kKeptSectionBytes);
  for (long line : {2, 5, 9}) {
    KeptChunk kept;
    kept.start(columns, chunk_of(bytes, line), 1);
    kept.add({"s" + std::to_string(line), {3}, 0, {}, {}});
    store.take(kept);
  }
  SectionRow row;
  for (long line : {2, 5, 9}) {
    const KeptChunk* found = store.find(chunk_of(bytes, line));
    ASSERT_NE(found, nullptr) << line;
    found->row(0, row);
    EXPECT_EQ(row.id, "s" + std::to_string(line));
  }
  // Any byte changed, one more or less, or another line: parsed again.
  for (size_t at = 0; at < bytes.size(); ++at) {
    std::string changed = bytes;
    changed[at] ^= 1;
    EXPECT_EQ(store.find(chunk_of(changed, 5)), nullptr) << at;
  }
  EXPECT_EQ(store.find(chunk_of(bytes + "x", 5)), nullptr);
  EXPECT_EQ(store.find(chunk_of(bytes.substr(1), 5)), nullptr);
  for (long line : {1, 3, 8, 10}) EXPECT_EQ(store.find(chunk_of(bytes, line)), nullptr) << line;
}

TEST(KeptSections, KeepsNoChunkAfterTheFirstThatPassesItsBound) {
  const SectionColumns columns = parse_sections_header({"id", "V4"}, 1);
  // Chunks of one row with an id of 1000, 1000, 100 000 and 10 bytes.
  const size_t ids[] = {1000, 1000, 100000, 10};
  KeptChunk one;
  one.start(columns, chunk_of("x", 1), 1);
  one.add({std::string(1000, 'i'), {3}, 0, {}, {}});
  KeptSections store(3 * one.bytes());
  long line = 1;
  for (size_t id : ids) {
    EXPECT_EQ(store.open(), line <= 3) << line;
    KeptChunk kept;
    kept.start(columns, chunk_of(std::to_string(line), line), 1);
    kept.add({std::string(id, 'i'), {3}, 0, {}, {}});
    store.take(kept);
    ++line;
  }
  EXPECT_FALSE(store.open());
  EXPECT_NE(store.find(chunk_of("1", 1)), nullptr);
  EXPECT_NE(store.find(chunk_of("2", 2)), nullptr);
  EXPECT_EQ(store.find(chunk_of("3", 3)), nullptr);
  EXPECT_EQ(store.find(chunk_of("4", 4)), nullptr);  // small enough, but after the bound

  KeptSections none(0);
  EXPECT_FALSE(none.open());
}

}  // namespace
}  // namespace gux
