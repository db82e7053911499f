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
  bool file_end = false;   // the bytes run to the end of the file
  bool quote_cut = false;  // cut by its quotes' count (CsvRecordReader::read_chunk)
  uint64_t offset = 0;     // where the bytes start in the file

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

// The bytes equal to `byte` in `bytes`, and the line ends.
size_t count_bytes(std::string_view bytes, char byte);
inline size_t count_line_ends(std::string_view bytes) {
  return count_bytes(bytes, '\n');
}

// The records of `chunk`, as split_records finds them. A chunk cut by its quotes' count
// that does not end where its records do (a quote stands where no cell starts, which the
// cells' reading refuses) is a MiscutChunk once the records before are appended.
void split_chunk(const RecordChunk& chunk, std::vector<RecordBatch::Record>& records);

// A chunk cut by its quotes' count where no record ends: the record at `offset` in the file,
// on `line`, is to be read again by the records' own scan, which says what is wrong with it.
class MiscutChunk : public SectionsInputError {
 public:
  MiscutChunk(uint64_t offset, long line)
      : SectionsInputError(line, 0, "a quote inside an unquoted cell"), offset_(offset) {}
  uint64_t offset() const { return offset_; }

 private:
  uint64_t offset_;
};

}  // namespace gux
