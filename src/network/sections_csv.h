// The sections file of a network run: a header line naming the columns, then one road
// section a line. Comma-separated with RFC 4180 quoting; CR LF or LF line ends; a UTF-8
// byte-order mark before the header is skipped. A column `id` (any text) names the
// section, `length` gives its length in km, `aadt.NAME` the daily traffic of the vehicle
// file NAME; every other column is an input, V3 to V108, that the section sets. Column
// names are matched without regard to case.
#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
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

// What a reading saw, to tell whether a file changed between two readings of it.
struct ReadTally {
  uint64_t bytes = 0;
  uint64_t records = 0;
  uint64_t hash = 0;
  bool operator==(const ReadTally&) const = default;
};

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

  // The bytes read so far, the records returned and a hash of the bytes.
  ReadTally tally() const;

 private:
  bool fill();

  std::istream& in_;
  size_t read_size_;
  std::string buffer_;
  size_t position_ = 0;
  long line_ = 1;
  bool at_end_ = false;
  bool started_ = false;  // the byte-order mark is looked for at the start only
  ReadTally tally_;
  uint64_t pending_ = 0;  // bytes of the hash's unfinished word
  int pending_size_ = 0;
};

// The cells of one record, quotes taken off and doubled quotes made single. A quote
// inside an unquoted cell, or text after a closing quote, is a SectionsInputError.
void split_cells(std::string_view record, long line, std::vector<std::string>& cells);

// What the header says each column holds.
struct SectionColumn {
  enum Kind { kId, kInput, kLength, kTraffic, kKeep, kIgnored };
  Kind kind;
  int index;  // the input for kInput, the vehicle for kTraffic, the place among kept columns
};

struct SectionColumns {
  std::vector<SectionColumn> columns;
  std::vector<int> inputs;           // the input indices in column order
  int id_column = -1;                // the 0-based column of `id`, -1 when there is none
  int length_column = -1;            // the 0-based column of `length`, -1 when there is none
  std::vector<int> traffic_columns;  // for each vehicle, its aadt column or -1
  std::vector<std::string> names;    // the column names as the header gives them
  std::vector<int> keep_columns;     // for each kept name, its column

  bool has_traffic() const;  // a length column and an aadt column for some vehicle
};

// What a header may hold beside the job's own columns.
struct HeaderRules {
  std::vector<std::string> keep;  // attribute columns copied to the output
  bool keep_required = true;      // each must be there (the baseline's need not)
  bool strict = false;            // an aadt.NAME of a vehicle not costed is refused
};

// The header's cells: `id` and `length` once at most, V3 to V108 once each, `aadt.NAME`
// once for each name of `vehicle_names`, and the kept columns of `rules`, all matched
// without regard to case. The appraisal's columns (capital, road_maintenance, iri_growth,
// iri_increase, residual, growth.NAME) and, unless strict, the traffic of other vehicles
// are ignored; any other name is refused.
SectionColumns parse_sections_header(const std::vector<std::string>& cells, long line,
                                     const std::vector<std::string>& vehicle_names = {},
                                     const HeaderRules& rules = {});

// One section: its id, the values of its input columns in column order, its length (0
// when the file has none) and the traffic of each vehicle (-1 where there is none).
struct SectionRow {
  std::string id;
  std::vector<float> values;
  float length = 0;
  std::vector<float> traffic;
  std::vector<std::string> kept;  // the cells of the kept columns, as given
};

// Reads one section record into `row`, building no text but the id. A row whose number
// of cells differs from the header's, a cell of an input that is not a number (blanks
// around it allowed), a page-1 input outside the range value entry accepts, or a
// negative length or traffic, is a SectionsInputError naming its line and column.
void parse_section_row(const SectionColumns& columns, std::string_view record, long line,
                       SectionRow& row);

// parse_section_row without its short cut for plain records (plain_section_row.h): every
// record cell by cell, the reference the short cut is held to.
void parse_section_row_by_cells(const SectionColumns& columns, std::string_view record, long line,
                                SectionRow& row);

// Why a value of `column` is refused, as value entry refuses a page-1 input outside its
// range and as no length or traffic is below 0; nullptr when it is taken.
const char* section_value_refusal(const SectionColumn& column, float value);

// A column of a sections file beside the inputs V3 to V108, for the lists that describe
// the file: its name, unit, what it holds, the least value taken (NaN for none) with the
// refusal of a smaller one, and whose it is ("section", "appraisal" or "keep").
struct SectionFileColumn {
  const char* name;
  const char* unit;
  const char* what;
  float low;
  const char* refusal;
  const char* part;
};

// Every such column, in the order the lists give them.
std::span<const SectionFileColumn> section_file_columns();

// The name a vehicle file is known by in aadt.NAME columns: without directory and
// extension.
std::string vehicle_short_name(std::string_view file);

// The first two of `files` known by the same name in aadt.NAME columns (without regard to
// case), whose traffic columns could not be told apart; nothing when every name differs.
std::optional<std::pair<size_t, size_t>> vehicles_of_one_name(
    const std::vector<std::string>& files);

}  // namespace gux
