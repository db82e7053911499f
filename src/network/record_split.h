// Records found in bytes held in memory, as the sections reader finds them in a file: a
// line end outside quotes ends a record, a quote opens a quoted cell only at the start of a
// cell, one CR before the line end is taken off and wholly empty lines are skipped. The
// workers of a pass split the chunks the reader hands out with it, so that the splitting
// runs on every core.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "network/csv_records.h"

namespace gux {

// Whole records of a file, cut after a line end outside quotes (or at the file's end), and
// the line they start on.
struct RecordChunk {
  std::string bytes;
  long first_line = 1;
  bool file_end = false;  // the bytes run to the end of the file
  uint64_t offset = 0;    // where the bytes start in the file

  std::string_view text(const RecordBatch::Record& record) const {
    return std::string_view(bytes).substr(record.begin, record.end - record.begin);
  }
};

// Appends the records of `bytes`, which begin at the start of a record on `first_line`, to
// `records` (offsets into `bytes`), `max_records` at most, and returns where the last of
// them ends: after its line end, or at the end of `bytes` when `file_end`. A record not
// ended there is left, unless `file_end`. A record longer than kLongestRecord, or a quote left open
// at the file's end, is a SectionsInputError on the line the record starts, thrown after the
// records before it are appended.
size_t split_records(std::string_view bytes, long first_line, bool file_end,
                     std::vector<RecordBatch::Record>& records, size_t max_records = SIZE_MAX);

// Where the `count`-th line end of `bytes` ends (after it); npos when there are fewer.
size_t after_line_ends(std::string_view bytes, size_t count);

// The line ends in `bytes`.
size_t count_line_ends(std::string_view bytes);

// The records of `chunk`, as split_records finds them.
inline void split_chunk(const RecordChunk& chunk, std::vector<RecordBatch::Record>& records) {
  records.clear();
  split_records(chunk.bytes, chunk.first_line, chunk.file_end, records);
}

}  // namespace gux
