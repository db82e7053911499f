#include "network/sections_csv.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "codec/data_file.h"
#include "core/input_ranges.h"
#include "core/number_reading.h"
#include "core/vectors.h"
#include "network/plain_section_row.h"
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

bool same_letters(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
           return lower(x) == lower(y);
         });
}

// V3 to V108 (either case, no leading zero): the index; 0 for any other name.
int input_named(std::string_view name) {
  if (name.size() < 2 || (name[0] != 'V' && name[0] != 'v') || name[1] == '0') return 0;
  int index = 0;
  const auto [end, ec] = std::from_chars(name.data() + 1, name.data() + name.size(), index);
  if (ec != std::errc() || end != name.data() + name.size()) return 0;
  return index >= kFirstInput && index <= kInputCount ? index : 0;
}

constexpr const char* kLengthRefusal = "a length is 0 km or more.";
constexpr const char* kTrafficRefusal = "a traffic is 0 vehicles a day or more.";
constexpr const char* kAppraisalOnly = "the appraisal's; ignored by sections";

constexpr SectionFileColumn kFileColumns[] = {
    {"id", "", "the section's name, any text, copied to its lines", NAN, "", "section"},
    {"length", "km", "the section's length", 0, kLengthRefusal, "section"},
    {"aadt.NAME", "vehicles/day",
     "the daily traffic of the vehicle file NAME (of a vehicle not costed: ignored, refused "
     "with --strict)",
     0, kTrafficRefusal, "section"},
    {"capital", "currency", kAppraisalOnly, NAN, "", "appraisal"},
    {"road_maintenance", "currency/year", kAppraisalOnly, NAN, "", "appraisal"},
    {"residual", "currency", kAppraisalOnly, NAN, "", "appraisal"},
    {"iri_growth", "fraction/year", kAppraisalOnly, NAN, "", "appraisal"},
    {"iri_increase", "m/km/year", kAppraisalOnly, NAN, "", "appraisal"},
    {"growth.NAME", "fraction/year", kAppraisalOnly, NAN, "", "appraisal"},
    {"COL", "", "a column named by --keep, copied unchanged after id; any other name is refused",
     NAN, "", "keep"},
};

// The columns of the appraisal over an analysis period, which costing the sections ignores.
bool is_appraisal_column(std::string_view name) {
  for (const SectionFileColumn& column : kFileColumns) {
    const std::string_view own = column.name;
    if (std::string_view(column.part) != "appraisal") continue;
    if (own.ends_with(".NAME")) {
      const size_t prefix = own.size() - 4;
      if (name.size() > prefix && same_letters(name.substr(0, prefix), own.substr(0, prefix))) {
        return true;
      }
    } else if (same_letters(name, own)) {
      return true;
    }
  }
  return false;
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

// One cell of a record as it stands in the record: the text between its quotes (doubled
// quotes still doubled) or the unquoted text.
struct CellView {
  std::string_view text;
  bool quoted;
};

std::string unquoted(const CellView& cell) {
  std::string out(cell.text);
  if (!cell.quoted) return out;
  size_t write = 0;
  for (size_t read = 0; read < out.size(); ++read) {
    out[write++] = out[read];
    if (out[read] == '"') ++read;  // the second of a doubled quote
  }
  out.resize(write);
  return out;
}

// The cells of a record, as views into it.
void cell_views(std::string_view record, long line, std::vector<CellView>& cells) {
  cells.clear();
  size_t i = 0;
  for (;;) {
    const int column = int(cells.size()) + 1;
    if (i < record.size() && record[i] == '"') {
      const size_t begin = ++i;
      for (;;) {
        const size_t quote = record.find('"', i);
        if (quote == std::string_view::npos)
          throw SectionsInputError(line, column, "a quoted cell is not closed");
        if (quote + 1 < record.size() && record[quote + 1] == '"') {
          i = quote + 2;
          continue;
        }
        cells.push_back({record.substr(begin, quote - begin), true});
        i = quote + 1;
        break;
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
      cells.push_back({text, false});
      i = end;
    }
    if (i >= record.size()) return;
    ++i;  // the comma
  }
}

// The hash of the bytes read: words of 8 bytes mixed in turn.
uint64_t mix(uint64_t hash, uint64_t word) {
  hash = (hash ^ word) * 0x9E3779B97F4A7C15ull;
  return hash ^ (hash >> 29);
}

}  // namespace

SectionsInputError::SectionsInputError(long line, int column, const std::string& message,
                                       const std::string& column_name)
    : std::runtime_error(place(line, column, column_name) + ": " + message),
      line_(line),
      column_(column),
      message_(message),
      column_name_(column_name) {}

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

  // The tally, whatever the sizes of the reads.
  tally_.bytes += got;
  const unsigned char* bytes = reinterpret_cast<const unsigned char*>(buffer_.data() + kept);
  size_t k = 0;
  while (k < got && pending_size_ > 0) {
    pending_ |= uint64_t(bytes[k++]) << (8 * pending_size_);
    if (++pending_size_ == 8) {
      tally_.hash = mix(tally_.hash, pending_);
      pending_ = 0;
      pending_size_ = 0;
    }
  }
  for (; k + 8 <= got; k += 8) {
    uint64_t word;
    std::memcpy(&word, bytes + k, 8);
    tally_.hash = mix(tally_.hash, word);
  }
  for (; k < got; ++k) pending_ |= uint64_t(bytes[k]) << (8 * pending_size_++);
  return got > 0;
}

ReadTally CsvRecordReader::tally() const {
  ReadTally tally = tally_;
  if (pending_size_ > 0) tally.hash = mix(tally.hash, pending_ | (uint64_t(pending_size_) << 56));
  return tally;
}

bool CsvRecordReader::read_batch(RecordBatch& batch, size_t max_records, size_t max_bytes) {
  batch.bytes.clear();
  batch.records.clear();
  if (!started_) {
    started_ = true;
    while (buffer_.size() < 3 && fill()) {
    }
    if (buffer_.compare(0, 3, "\xEF\xBB\xBF") == 0) position_ = 3;
  }
  enum State { kCellStart, kUnquoted, kQuoted, kQuoteInQuoted };
  while (batch.records.size() < max_records && batch.bytes.size() < max_bytes) {
    // Scan one record from position_: a line end outside quotes ends it.
    const long first_line = line_;
    long lines_inside = 0;
    State state = kCellStart;
    size_t scan = position_;
    size_t end = std::string::npos;
    const auto refuse = [&](const char* why) {
      // The records before it are returned first, so that the first wrong line of the
      // file is the one reported, whatever the batch size.
      if (!batch.records.empty()) return false;
      throw SectionsInputError(first_line, 0, why);
    };
    bool refused = false;
    for (;;) {
      if (scan - position_ > kLongestRecord) {
        refused = !refuse("record longer than 1 MiB");
        break;
      }
      if (scan == buffer_.size()) {
        const size_t offset = scan - position_;
        const bool more = fill();
        scan = position_ + offset;  // fill() moves the unread bytes to the front
        if (!more) break;
        continue;
      }
      const char* base = buffer_.data();
      const size_t size = buffer_.size();
      if (state == kQuoted) {
        const char* quote = static_cast<const char*>(std::memchr(base + scan, '"', size - scan));
        const size_t stop = quote != nullptr ? size_t(quote - base) : size;
        lines_inside += std::count(base + scan, base + stop, '\n');
        scan = stop;
        if (quote != nullptr) {
          state = kQuoteInQuoted;
          ++scan;
        }
        continue;
      }
      if (state == kQuoteInQuoted) {
        const char c = base[scan];
        if (c == '\n') {
          end = scan;
          break;
        }
        state = c == '"' ? kQuoted : c == ',' ? kCellStart : kUnquoted;
        ++scan;
        continue;
      }
      // Outside quotes: on to the line end or the next quote, whichever comes first.
      const char* newline = static_cast<const char*>(std::memchr(base + scan, '\n', size - scan));
      const size_t limit = newline != nullptr ? size_t(newline - base) : size;
      const char* quote = static_cast<const char*>(std::memchr(base + scan, '"', limit - scan));
      if (quote == nullptr) {
        scan = limit;
        if (newline != nullptr) {
          end = limit;
          break;
        }
        continue;
      }
      const size_t at = size_t(quote - base);
      // A quote opens a quoted cell only at the start of a cell; elsewhere it is text,
      // which the cells' reading refuses.
      const bool cell_start = at == position_ || base[at - 1] == ',';
      state = cell_start ? kQuoted : kUnquoted;
      scan = at + 1;
    }
    if (refused) break;
    if (end == std::string::npos) {
      // The end of the file: what is left is the last record, if anything is.
      if (state == kQuoted) {
        if (!refuse("a quoted cell is not closed")) break;
      }
      end = scan;
      if (end == position_) break;
    }
    if (end - position_ > kLongestRecord) {
      if (!refuse("record longer than 1 MiB")) break;
    }
    size_t text_end = end;
    if (text_end > position_ && buffer_[text_end - 1] == '\r') --text_end;
    if (text_end > position_) {
      const size_t begin = batch.bytes.size();
      batch.bytes.append(buffer_, position_, text_end - position_);
      batch.records.push_back({begin, batch.bytes.size(), first_line});
      ++tally_.records;
    }
    line_ += lines_inside + 1;
    position_ = std::min(end + 1, buffer_.size());
  }
  return !batch.records.empty();
}

void split_cells(std::string_view record, long line, std::vector<std::string>& cells) {
  std::vector<CellView> views;
  cell_views(record, line, views);
  cells.clear();
  for (const CellView& view : views) cells.push_back(unquoted(view));
}

bool SectionColumns::has_traffic() const {
  return length_column >= 0 &&
         std::any_of(traffic_columns.begin(), traffic_columns.end(), [](int c) { return c >= 0; });
}

SectionColumns parse_sections_header(const std::vector<std::string>& cells, long line,
                                     const std::vector<std::string>& vehicle_names,
                                     const HeaderRules& rules) {
  SectionColumns columns;
  columns.traffic_columns.assign(vehicle_names.size(), -1);
  columns.keep_columns.assign(rules.keep.size(), -1);
  for (size_t k = 0; k < cells.size(); ++k) {
    const int column = int(k) + 1;
    const std::string_view name = without_blanks(cells[k]);
    SectionColumn kind{SectionColumn::kId, 0};
    const auto once = [&](int& seen, const char* what) {
      if (seen >= 0) throw SectionsInputError(line, column, std::string("a second ") + what);
      seen = int(k);
    };
    const auto kept = std::find_if(rules.keep.begin(), rules.keep.end(), [&](const std::string& k) {
      return same_letters(without_blanks(k), name);
    });
    if (kept != rules.keep.end()) {
      kind = {SectionColumn::kKeep, int(kept - rules.keep.begin())};
      once(columns.keep_columns[size_t(kind.index)], ("column " + *kept).c_str());
    } else if (same_letters(name, "id")) {
      once(columns.id_column, "id column");
    } else if (same_letters(name, "length")) {
      kind.kind = SectionColumn::kLength;
      once(columns.length_column, "length column");
    } else if (name.size() > 5 && same_letters(name.substr(0, 5), "aadt.")) {
      const std::string_view vehicle = name.substr(5);
      const auto found =
          std::find_if(vehicle_names.begin(), vehicle_names.end(),
                       [&](const std::string& v) { return same_letters(v, vehicle); });
      if (found == vehicle_names.end()) {
        if (rules.strict) {
          throw SectionsInputError(line, column,
                                   "unknown column \"" + cells[k] +
                                       "\": no vehicle file is named " + std::string(vehicle));
        }
        kind = {SectionColumn::kIgnored, 0};
      } else {
        kind = {SectionColumn::kTraffic, int(found - vehicle_names.begin())};
        once(columns.traffic_columns[size_t(kind.index)],
             ("column for the traffic of " + *found).c_str());
      }
    } else if (is_appraisal_column(name)) {
      kind = {SectionColumn::kIgnored, 0};
    } else {
      const int input = input_named(name);
      if (input == 0) {
        throw SectionsInputError(
            line, column,
            "unknown column \"" + cells[k] + "\" (id, length, aadt.NAME or V3 to V108 expected)");
      }
      if (std::find(columns.inputs.begin(), columns.inputs.end(), input) != columns.inputs.end()) {
        throw SectionsInputError(line, column, "a second column for V" + std::to_string(input));
      }
      columns.inputs.push_back(input);
      kind = {SectionColumn::kInput, input};
    }
    columns.columns.push_back(kind);
    columns.names.emplace_back(name);
  }
  for (size_t k = 0; k < rules.keep.size(); ++k) {
    if (rules.keep_required && columns.keep_columns[k] < 0) {
      throw SectionsInputError(line, 0, "no column " + rules.keep[k] + " to keep");
    }
  }
  return columns;
}

void parse_section_row(const SectionColumns& columns, std::string_view record, long line,
                       SectionRow& row) {
  if (!parse_plain_section_row(columns, record, row)) {
    parse_section_row_by_cells(columns, record, line, row);
  }
}

void parse_section_row_by_cells(const SectionColumns& columns, std::string_view record, long line,
                                SectionRow& row) {
  thread_local std::vector<CellView> cells;
  cell_views(record, line, cells);
  const size_t expected = columns.columns.size();
  if (cells.size() != expected) {
    const int column = int(std::min(cells.size(), expected)) + 1;
    throw SectionsInputError(
        line, column,
        std::to_string(cells.size()) + " cells where the header has " + std::to_string(expected));
  }
  row.id.clear();
  row.values.clear();
  row.length = 0;
  row.traffic.assign(columns.traffic_columns.size(), -1.0f);
  row.kept.resize(columns.keep_columns.size());
  for (size_t k = 0; k < expected; ++k) {
    const SectionColumn& column = columns.columns[k];
    if (column.kind == SectionColumn::kId || column.kind == SectionColumn::kKeep) {
      std::string& text =
          column.kind == SectionColumn::kId ? row.id : row.kept[size_t(column.index)];
      if (cells[k].quoted && cells[k].text.find('"') != std::string_view::npos) {
        text = unquoted(cells[k]);
      } else {
        text.assign(cells[k].text);
      }
      continue;
    }
    if (column.kind == SectionColumn::kIgnored) continue;
    const std::string_view text = without_blanks(cells[k].text);
    const auto fail = [&](const std::string& why) {
      throw SectionsInputError(line, int(k) + 1, why, columns.names[k]);
    };
    if (!is_number_item(text)) fail("\"" + unquoted(cells[k]) + "\" is not a number");
    float value = 0;
    try {
      value = cell_value(text);
    } catch (const Failure&) {
      fail("\"" + unquoted(cells[k]) + "\" is beyond single precision");
    }
    if (const char* message = section_value_refusal(column, value)) {
      fail(std::string(text) + " is out of range: " + message);
    }
    switch (column.kind) {
      case SectionColumn::kInput:
        row.values.push_back(value);
        break;
      case SectionColumn::kLength:
        row.length = value;
        break;
      case SectionColumn::kTraffic:
        row.traffic[size_t(column.index)] = value;
        break;
      case SectionColumn::kId:
      case SectionColumn::kKeep:
      case SectionColumn::kIgnored:
        break;
    }
  }
}

const char* section_value_refusal(const SectionColumn& column, float value) {
  switch (column.kind) {
    case SectionColumn::kInput:
      return range_message(column.index, value);
    case SectionColumn::kLength:
      return value < 0 ? kLengthRefusal : nullptr;
    case SectionColumn::kTraffic:
      return value < 0 ? kTrafficRefusal : nullptr;
    case SectionColumn::kId:
    case SectionColumn::kKeep:
    case SectionColumn::kIgnored:
      break;
  }
  return nullptr;
}

std::span<const SectionFileColumn> section_file_columns() {
  return kFileColumns;
}

std::string vehicle_short_name(std::string_view file) {
  const size_t slash = file.find_last_of('/');
  if (slash != std::string_view::npos) file.remove_prefix(slash + 1);
  const size_t dot = file.find_last_of('.');
  if (dot != std::string_view::npos && dot > 0) file = file.substr(0, dot);
  return std::string(file);
}

std::optional<std::pair<size_t, size_t>> vehicles_of_one_name(
    const std::vector<std::string>& files) {
  std::vector<std::string> names;
  names.reserve(files.size());
  for (const std::string& file : files) names.push_back(vehicle_short_name(file));
  for (size_t a = 0; a < names.size(); ++a) {
    for (size_t b = a + 1; b < names.size(); ++b) {
      // An empty name (a data set never saved) names no column, so it clashes with none.
      if (!names[a].empty() && same_letters(names[a], names[b])) return std::pair{a, b};
    }
  }
  return std::nullopt;
}

}  // namespace gux
