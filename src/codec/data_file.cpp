// The data-file codec: the bytes of a saved data set, the reading rules for them, the
// default extension and the application of a loaded file to the user's data set.
#include "codec/data_file.h"

#include <algorithm>
#include <string>

#include "core/defaults_table.h"
#include "core/failure_messages.h"
#include "core/located_failure.h"
#include "core/number_format.h"
#include "core/number_reading.h"
#include "platform/failure.h"

namespace gux {

namespace {

constexpr const char* kLineEnd = "\r\n";

bool is_blank(char c) {
  return c == ' ' || c == '\t';
}
bool is_line_end(char c) {
  return c == '\r' || c == '\n';
}
bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

// Walks the bytes of a data file item by item, counting lines.
class ItemReader {
 public:
  explicit ItemReader(std::string_view bytes) : bytes_(bytes) {}

  // Skips blanks and line ends up to the start of the next item; false at the end.
  bool next_item() {
    while (pos_ < bytes_.size()) {
      if (is_blank(bytes_[pos_])) {
        ++pos_;
      } else if (is_line_end(bytes_[pos_])) {
        line_end();
      } else {
        break;
      }
    }
    return pos_ < bytes_.size();
  }

  // The line the reader stands on, from 1.
  int line() const { return line_; }
  // The lines of the file: a last line without its line end counts.
  int lines() const { return line_ - (bytes_.empty() || is_line_end(bytes_.back()) ? 1 : 0); }

  // The title item, at the start of an item.
  std::string title() {
    std::string title;
    if (bytes_[pos_] == '"') {
      const int first_line = line_;
      ++pos_;
      bool closed = false;
      while (pos_ < bytes_.size()) {
        const char c = bytes_[pos_++];
        if (c == '\n' || (c == '\r' && (pos_ == bytes_.size() || bytes_[pos_] != '\n'))) ++line_;
        if (c != '"') {
          title += c;
        } else if (pos_ < bytes_.size() && bytes_[pos_] == '"') {
          title += '"';
          ++pos_;
        } else {
          closed = true;
          break;
        }
      }
      if (!closed) {
        throw LocatedFailure(failure_code::kInputPastEnd, first_line,
                             "the title's closing quote is missing");
      }
      rest_of_item();
    } else {
      title = std::string(rest_of_item());
    }
    end_of_item();
    return title;
  }

  // The number item of V(index), at the start of an item.
  float number(int index) {
    const int line = line_;
    const std::string_view item = rest_of_item();
    end_of_item();
    // The item named in a failure, made only then.
    const auto what = [&] { return "V(" + std::to_string(index) + "): " + quoted_file_text(item); };
    if (!is_number_item(item)) {
      throw LocatedFailure(failure_code::kTypeMismatch, line, what() + " is not a number");
    }
    try {
      // Number reading takes the whole item, D exponents and overflow (6) included.
      return read_number(item);
    } catch (const Failure& failure) {
      throw LocatedFailure(failure.code(), line, what() + " is beyond single precision");
    }
  }

 private:
  // The text up to the next comma or line end, trailing blanks dropped.
  std::string_view rest_of_item() {
    const size_t start = pos_;
    while (pos_ < bytes_.size() && bytes_[pos_] != ',' && !is_line_end(bytes_[pos_])) ++pos_;
    size_t end = pos_;
    while (end > start && is_blank(bytes_[end - 1])) --end;
    return bytes_.substr(start, end - start);
  }

  // Consumes the line end (CR LF, LF or CR) at the reader.
  void line_end() {
    if (bytes_[pos_] == '\r' && pos_ + 1 < bytes_.size() && bytes_[pos_ + 1] == '\n') ++pos_;
    ++pos_;
    ++line_;
  }

  // Consumes the comma or line end that ends an item.
  void end_of_item() {
    if (pos_ >= bytes_.size()) return;
    if (bytes_[pos_] == ',') {
      ++pos_;
    } else {
      line_end();
    }
  }

  std::string_view bytes_;
  size_t pos_ = 0;
  int line_ = 1;
};

// The failure of a file that ends before the title, or before `missing` of the values.
LocatedFailure ends_too_soon(const ItemReader& reader, int missing, bool title_read) {
  const std::string count = std::to_string(missing);
  const std::string wanted = title_read ? count + (missing == 1 ? " more value" : " more values")
                                        : "a title and " + count + " values";
  const std::string where = reader.lines() == 0
                                ? "the file is empty"
                                : "the file ends after line " + std::to_string(reader.lines());
  return {failure_code::kInputPastEnd, 0, where + ": " + wanted + " expected"};
}

}  // namespace

bool is_number_item(std::string_view item) {
  size_t i = 0;
  const size_t n = item.size();
  if (i < n && (item[i] == '+' || item[i] == '-')) ++i;
  size_t digits = 0;
  while (i < n && is_digit(item[i])) ++i, ++digits;
  if (i < n && item[i] == '.') {
    ++i;
    while (i < n && is_digit(item[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < n && (item[i] == 'E' || item[i] == 'e' || item[i] == 'D' || item[i] == 'd')) {
    ++i;
    if (i < n && (item[i] == '+' || item[i] == '-')) ++i;
    size_t exponent_digits = 0;
    while (i < n && is_digit(item[i])) ++i, ++exponent_digits;
    if (exponent_digits == 0) return false;
  }
  return i == n;
}

std::string format_data_file(const std::string& title, const InputVector& v) {
  std::string out = csv_string(title) + kLineEnd;
  for (int i = 1; i <= kInputCount; ++i) out += exact_number(v(i)) + kLineEnd;
  return out;
}

DataFileContents parse_data_file(std::string_view bytes, int values) {
  DataFileContents contents;
  ItemReader reader(bytes);
  const int wanted = std::min(values, kInputCount);
  if (!reader.next_item()) throw ends_too_soon(reader, wanted, false);
  contents.title = reader.title();
  for (int i = 1; i <= wanted; ++i) {
    if (!reader.next_item()) throw ends_too_soon(reader, wanted - i + 1, true);
    contents.v(i) = reader.number(i);
  }
  return contents;
}

std::string with_default_extension(const std::string& name) {
  return name.find('.') == std::string::npos ? name + ".GUX" : name;
}

std::string save_file_name(const std::string& typed) {
  if (typed.empty() || typed.back() == '/') throw Failure(failure_code::kBadFileName);
  return with_default_extension(typed);
}

void apply_loaded_data(DataSet& data, DataFileContents contents) {
  data.title = std::move(contents.title);
  data.v = contents.v;
  data.chosen_class = data.v(13);
  refill_after_load(data);
}

}  // namespace gux
