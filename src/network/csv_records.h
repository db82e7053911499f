// The records of a csv file, read a batch at a time: RFC 4180 quoting, CR LF or LF line
// ends, a UTF-8 byte-order mark at the start skipped; the cells of a record as views into
// it or as texts; and the refusal of a file that cannot be read, naming its line.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <istream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace gux {

// A sections file that cannot be read: what() says where ("line 3, column 2 (V4): ...").
class SectionsInputError : public std::runtime_error {
 public:
  // `column_name`, when given, follows the column number in brackets.
  SectionsInputError(long line, int column, const std::string& message,
                     const std::string& column_name = "");
  long line() const { return line_; }
  int column() const { return column_; }  // 1-based; 0 when the whole line is meant
  const std::string& message() const { return message_; }  // the words after the place
  const std::string& column_name() const { return column_name_; }

 private:
  long line_;
  int column_;
  std::string message_;
  std::string column_name_;
};

// The records of a file read a batch at a time: each record's bytes (quotes still in,
// the line end taken off) and the line it starts on. Lines that are wholly empty are
// skipped. Memory stays within one batch and one read buffer.
struct RecordBatch {
  struct Record {
    size_t begin;
    size_t end;
    long line;
  };
  std::string bytes;
  std::vector<Record> records;

  std::string_view text(const Record& record) const {
    return std::string_view(bytes).substr(record.begin, record.end - record.begin);
  }
};

// Bytes the reader asks of its stream at a time: large for files, so that a big file takes
// few reads.
inline constexpr size_t kSectionsReadSize = size_t(1) << 20;

// The longest record read: a quote never closed must not take the rest of the file.
inline constexpr size_t kLongestRecord = size_t(1) << 20;

// Whether `bytes`, a record up to its line end or the file's, is longer than kLongestRecord;
// a CR before that end is the line end's, not the record's.
inline bool record_too_long(std::string_view bytes) {
  return bytes.size() - (bytes.ends_with('\r') ? 1 : 0) > kLongestRecord;
}

// Whether `size` bytes of a record whose end is not read yet are too many, whatever its end.
inline bool unended_record_too_long(size_t size) {
  return size > kLongestRecord + 1;
}

// What a reading saw, to tell whether a file changed between two readings of it.
struct ReadTally {
  uint64_t bytes = 0;
  uint64_t records = 0;
  uint64_t hash = 0;
  bool operator==(const ReadTally&) const = default;
};

struct RecordChunk;

class CsvRecordReader {
 public:
  // `read_size` (at least 1) is the bytes asked of `in` at a time; a small one suits a
  // short text in memory, where a large buffer would cost more than the reading.
  explicit CsvRecordReader(std::istream& in, size_t read_size = kSectionsReadSize)
      : in_(in), read_size_(read_size > 0 ? read_size : 1) {}

  // Replaces `batch` with up to `max_records` next records, stopping early once the
  // batch holds `max_bytes` bytes; false when none is left. A quote left open at the end
  // of the file, or a record longer than kLongestRecord, is a SectionsInputError.
  bool read_batch(RecordBatch& batch, size_t max_records, size_t max_bytes = SIZE_MAX);

  // Replaces `chunk` with the next whole records, for split_records (record_split.h) to
  // split: about `size` bytes of them, or more when one record is longer, and no more than
  // `max_records` records; false when none is left. The records are not counted in the tally.
  // A record longer than kLongestRecord is a SectionsInputError once the records before it
  // are handed out. The stream is read into the chunk itself, about as many bytes as the
  // chunks before held for `max_records` line ends, so that few bytes are copied twice.
  // With `count_quotes`, a chunk holding a quote is cut at its last line end with an even
  // count of quotes before it (RecordChunk::quote_cut), which split_chunk checks, instead of
  // by the records' own scan on the reading thread.
  bool read_chunk(RecordChunk& chunk, size_t size, size_t max_records, bool count_quotes = false);

  // Reads on from where `in` stands, the start of a record on `line`: no byte-order mark.
  void resume(long line);

  // The bytes read so far, the records returned and a hash of the bytes.
  ReadTally tally() const;

 private:
  bool fill();
  bool read_into(std::string& bytes, size_t count);
  void absorb(const char* bytes, size_t size);
  size_t chunk_estimate(size_t size, size_t max_records) const;
  void start();

  std::istream& in_;
  size_t read_size_;
  std::string buffer_;
  size_t position_ = 0;
  uint64_t dropped_ = 0;  // the bytes of the stream before buffer_'s
  long line_ = 1;
  bool at_end_ = false;
  bool started_ = false;  // the byte-order mark is looked for at the start only
  ReadTally tally_;
  // The hash in eight lanes of words, so that one word need not wait for the one before.
  std::array<uint64_t, 8> lanes_{};
  std::array<char, 64> pending_{};  // bytes of the hash's unfinished block
  size_t pending_size_ = 0;
  uint64_t chunked_bytes_ = 0;  // handed out in chunks, and the line ends in them
  uint64_t chunked_lines_ = 0;
};

// The cells of one record, quotes taken off and doubled quotes made single. A quote
// inside an unquoted cell, or text after a closing quote, is a SectionsInputError.
void split_cells(std::string_view record, long line, std::vector<std::string>& cells);

// One cell of a record as it stands in the record: the text between its quotes (doubled
// quotes still doubled) or the unquoted text.
struct CellView {
  std::string_view text;
  bool quoted;
};

// The cells of a record, as views into it; refused as split_cells refuses them.
void cell_views(std::string_view record, long line, std::vector<CellView>& cells);

// The text of a cell, its doubled quotes made single.
std::string unquoted(const CellView& cell);

}  // namespace gux
