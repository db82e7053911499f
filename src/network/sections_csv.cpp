#include "network/sections_csv.h"

#include <algorithm>
#include <charconv>

#include "codec/data_file.h"
#include "core/number_reading.h"
#include "core/vectors.h"
#include "platform/failure.h"

namespace gux {

namespace {

constexpr int kFirstInput = 3;

std::string place(long line, int column, const std::string& column_name) {
  std::string text = "line " + std::to_string(line);
  if (column > 0) text += ", column " + std::to_string(column);
  if (!column_name.empty()) text += " (" + column_name + ")";
  return text;
}

std::string_view without_blanks(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// V3 to V108 (either case, no leading zero): the index; 0 for any other name.
int input_named(std::string_view name) {
  if (name.size() < 2 || (name[0] != 'V' && name[0] != 'v') || name[1] == '0') return 0;
  int index = 0;
  const auto [end, ec] = std::from_chars(name.data() + 1, name.data() + name.size(), index);
  if (ec != std::errc() || end != name.data() + name.size()) return 0;
  return index >= kFirstInput && index <= kInputCount ? index : 0;
}

// A cell's value as value entry reads it (read_typed_value). Short plain decimals, the
// usual cells, are read by from_chars directly, which rounds them alike; none of them is
// beyond single precision or too small for it.
float cell_value(std::string_view text) {
  constexpr size_t kPlainLimit = 24;
  if (text.size() <= kPlainLimit && text.find_first_of("EeDd") == std::string_view::npos) {
    std::string_view digits = text;
    if (!digits.empty() && digits[0] == '+') digits.remove_prefix(1);
    float value = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec == std::errc() && end == digits.data() + digits.size()) {
      return value == 0 ? 0.0f : value;  // a negative zero is stored as zero
    }
  }
  return read_typed_value(text);
}

}  // namespace

SectionsInputError::SectionsInputError(long line, int column, const std::string& message,
                                       const std::string& column_name)
    : std::runtime_error(place(line, column, column_name) + ": " + message),
      line_(line),
      column_(column) {}

bool CsvRecordReader::fill() {
  if (at_end_) return false;
  buffer_.erase(0, position_);
  position_ = 0;
  const size_t kept = buffer_.size();
  buffer_.resize(kept + read_size_);
  in_.read(buffer_.data() + kept, std::streamsize(read_size_));
  const size_t got = size_t(in_.gcount());
  buffer_.resize(kept + got);
  if (got == 0) at_end_ = true;
  return got > 0;
}

bool CsvRecordReader::read_batch(RecordBatch& batch, size_t max_records) {
  batch.bytes.clear();
  batch.records.clear();
  while (batch.records.size() < max_records) {
    // Scan one record from position_: a line end outside quotes ends it.
    const long first_line = line_;
    long lines_inside = 0;
    bool quoted = false;
    size_t scan = position_;
    size_t end = std::string::npos;
    for (;;) {
      if (scan == buffer_.size()) {
        const size_t offset = scan - position_;
        const bool more = fill();
        scan = position_ + offset;  // fill() moves the unread bytes to the front
        if (!more) break;
        continue;
      }
      const char c = buffer_[scan];
      if (c == '"') {
        quoted = !quoted;
      } else if (c == '\n') {
        if (!quoted) {
          end = scan;
          break;
        }
        ++lines_inside;
      }
      ++scan;
    }
    if (end == std::string::npos) {
      // The end of the file: what is left is the last record, if anything is.
      if (quoted) {
        // The records before it are checked first, so that the first wrong line of the
        // file is the one reported, whatever the batch size.
        if (!batch.records.empty()) break;
        throw SectionsInputError(first_line, 0, "a quoted cell is not closed");
      }
      end = scan;
      if (end == position_) break;
    }
    size_t text_end = end;
    if (text_end > position_ && buffer_[text_end - 1] == '\r') --text_end;
    if (text_end > position_) {
      const size_t begin = batch.bytes.size();
      batch.bytes.append(buffer_, position_, text_end - position_);
      batch.records.push_back({begin, batch.bytes.size(), first_line});
    }
    line_ += lines_inside + 1;
    position_ = std::min(end + 1, buffer_.size());
  }
  return !batch.records.empty();
}

void split_cells(std::string_view record, long line, std::vector<std::string>& cells) {
  cells.clear();
  size_t i = 0;
  for (;;) {
    std::string& cell = cells.emplace_back();
    const int column = int(cells.size());
    if (i < record.size() && record[i] == '"') {
      ++i;
      for (;;) {
        if (i >= record.size())
          throw SectionsInputError(line, column, "a quoted cell is not closed");
        if (record[i] == '"') {
          if (i + 1 < record.size() && record[i + 1] == '"') {
            cell += '"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        cell += record[i++];
      }
      if (i < record.size() && record[i] != ',') {
        throw SectionsInputError(line, column, "text after the closing quote of a cell");
      }
    } else {
      const size_t end = std::min(record.find(',', i), record.size());
      const std::string_view text = record.substr(i, end - i);
      if (text.find('"') != std::string_view::npos) {
        throw SectionsInputError(line, column, "a quote inside an unquoted cell");
      }
      cell.assign(text);
      i = end;
    }
    if (i >= record.size()) return;
    ++i;  // the comma
  }
}

SectionColumns parse_sections_header(const std::vector<std::string>& cells, long line) {
  SectionColumns columns;
  for (size_t k = 0; k < cells.size(); ++k) {
    const int column = int(k) + 1;
    const std::string_view name = without_blanks(cells[k]);
    int input = SectionColumns::kIdColumn;
    if (name == "id") {
      if (columns.id_column >= 0) throw SectionsInputError(line, column, "a second id column");
      columns.id_column = int(k);
    } else {
      input = input_named(name);
      if (input == 0) {
        throw SectionsInputError(line, column,
                                 "unknown column \"" + cells[k] + "\" (id or V3 to V108 expected)");
      }
      if (std::find(columns.inputs.begin(), columns.inputs.end(), input) != columns.inputs.end()) {
        throw SectionsInputError(line, column, "a second column for V" + std::to_string(input));
      }
      columns.inputs.push_back(input);
    }
    columns.column_inputs.push_back(input);
    columns.names.emplace_back(name);
  }
  return columns;
}

void parse_section_row(const SectionColumns& columns, std::string_view record, long line,
                       std::vector<std::string>& cells, SectionRow& row) {
  split_cells(record, line, cells);
  const size_t expected = columns.column_inputs.size();
  if (cells.size() != expected) {
    const int column = int(std::min(cells.size(), expected)) + 1;
    throw SectionsInputError(
        line, column,
        std::to_string(cells.size()) + " cells where the header has " + std::to_string(expected));
  }
  row.id.clear();
  row.values.clear();
  for (size_t k = 0; k < expected; ++k) {
    if (columns.column_inputs[k] == SectionColumns::kIdColumn) {
      row.id = cells[k];
      continue;
    }
    const std::string_view text = without_blanks(cells[k]);
    const auto fail = [&](const std::string& why) {
      throw SectionsInputError(line, int(k) + 1, "\"" + cells[k] + "\" " + why, columns.names[k]);
    };
    if (!is_number_item(text)) fail("is not a number");
    try {
      row.values.push_back(cell_value(text));
    } catch (const Failure&) {
      fail("is beyond single precision");
    }
  }
}

}  // namespace gux
