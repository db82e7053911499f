// The sections file of a network run: a header line naming the columns, then one road
// section a line. Comma-separated with RFC 4180 quoting; CR LF or LF line ends. A column
// `id` (any text) names the section; every other column is an input, V3 to V108, that the
// section sets.
#pragma once

#include <cstddef>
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

 private:
  long line_;
  int column_;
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

class CsvRecordReader {
 public:
  // `read_size` (at least 1) is the bytes asked of `in` at a time; a small one suits a
  // short text in memory, where a large buffer would cost more than the reading.
  explicit CsvRecordReader(std::istream& in, size_t read_size = kSectionsReadSize)
      : in_(in), read_size_(read_size > 0 ? read_size : 1) {}

  // Replaces `batch` with up to `max_records` next records; false when none is left.
  // A quote left open at the end of the file is a SectionsInputError.
  bool read_batch(RecordBatch& batch, size_t max_records);

 private:
  bool fill();

  std::istream& in_;
  size_t read_size_;
  std::string buffer_;
  size_t position_ = 0;
  long line_ = 1;
  bool at_end_ = false;
};

// The cells of one record, quotes taken off and doubled quotes made single. A quote
// inside an unquoted cell, or text after a closing quote, is a SectionsInputError.
void split_cells(std::string_view record, long line, std::vector<std::string>& cells);

// What the header says each column holds.
struct SectionColumns {
  static constexpr int kIdColumn = 0;
  std::vector<int> column_inputs;  // for each column: the input index, or kIdColumn for `id`
  std::vector<int> inputs;         // the input indices in column order, `id` left out
  int id_column = -1;              // the 0-based column of `id`, -1 when there is none
  std::vector<std::string> names;  // the column names as the header gives them
};

// The header's cells: `id` once at most, and V3 to V108 (either case, once each).
SectionColumns parse_sections_header(const std::vector<std::string>& cells, long line);

// One section: its id and the values of its input columns, in column order.
struct SectionRow {
  std::string id;
  std::vector<float> values;
};

// Reads one section record into `row`, with `cells` as scratch. A row whose number of
// cells differs from the header's, or a cell of an input that is not a number (blanks
// around it allowed), is a SectionsInputError naming its line and column.
void parse_section_row(const SectionColumns& columns, std::string_view record, long line,
                       std::vector<std::string>& cells, SectionRow& row);

}  // namespace gux
