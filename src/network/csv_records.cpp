#include "network/csv_records.h"

#include <algorithm>
#include <cstring>

#include "network/record_split.h"

namespace gux {

namespace {

std::string place(long line, int column, const std::string& column_name) {
  std::string text = "line " + std::to_string(line);
  if (column > 0) text += ", column " + std::to_string(column);
  if (!column_name.empty()) text += " (" + column_name + ")";
  return text;
}

// The hash of the bytes read: words of 8 bytes mixed in turn.
uint64_t mix(uint64_t hash, uint64_t word) {
  hash = (hash ^ word) * 0x9E3779B97F4A7C15ull;
  return hash ^ (hash >> 29);
}

}  // namespace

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

SectionsInputError::SectionsInputError(long line, int column, const std::string& message,
                                       const std::string& column_name)
    : std::runtime_error(place(line, column, column_name) + ": " + message),
      line_(line),
      column_(column),
      message_(message),
      column_name_(column_name) {}

bool CsvRecordReader::fill() {
  if (at_end_) return false;
  dropped_ += position_;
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

void CsvRecordReader::start() {
  if (started_) return;
  started_ = true;
  while (buffer_.size() < 3 && fill()) {
  }
  if (buffer_.compare(0, 3, "\xEF\xBB\xBF") == 0) position_ = 3;
}

bool CsvRecordReader::read_chunk(RecordChunk& chunk, size_t size, size_t max_records) {
  start();
  chunk.bytes.clear();
  chunk.first_line = line_;
  chunk.file_end = false;
  max_records = std::max<size_t>(1, max_records);
  thread_local std::vector<RecordBatch::Record> scratch;
  for (;;) {
    while (buffer_.size() - position_ < size && fill()) {
    }
    const std::string_view rest = std::string_view(buffer_).substr(position_);
    if (rest.empty()) return false;
    // Without a quote every line end ends a record: the last within `size` bytes and
    // `max_records` lines ends the chunk.
    const std::string_view head = rest.substr(0, size);
    size_t cut = after_line_ends(head, max_records);
    if (cut == std::string_view::npos) {
      const void* last = ::memrchr(head.data(), '\n', head.size());
      const size_t next = rest.find('\n', head.size());  // one record longer than `size`
      cut = at_end_ && rest.size() <= size ? rest.size()
            : last != nullptr ? size_t(static_cast<const char*>(last) - rest.data()) + 1
            : next != std::string_view::npos ? next + 1
            : at_end_                        ? rest.size()
                                             : 0;
    }
    if (cut == 0 && unended_record_too_long(rest.size())) {
      throw SectionsInputError(line_, 0, "record longer than 1 MiB");
    }
    if (cut > 0 && std::memchr(rest.data(), '"', cut) != nullptr) {
      // Quotes decide which line ends end records: the records' own scan finds them.
      scratch.clear();
      try {
        cut = split_records(rest, line_, at_end_, scratch, max_records);
      } catch (const SectionsInputError&) {
        if (scratch.empty()) throw;
        // The records before the refused one first; the next chunk starts with it.
        cut = rest.find('\n', scratch.back().end) + 1;
      }
    }
    if (cut == 0) {
      fill();  // no record ends in what is read: read on
      continue;
    }
    chunk.file_end = at_end_ && cut == rest.size();
    chunk.offset = dropped_ + position_;
    chunk.bytes.assign(rest.data(), cut);
    line_ += long(std::count(rest.begin(), rest.begin() + long(cut), '\n'));
    position_ += cut;
    return true;
  }
}

bool CsvRecordReader::read_batch(RecordBatch& batch, size_t max_records, size_t max_bytes) {
  batch.bytes.clear();
  batch.records.clear();
  start();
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
      if (unended_record_too_long(scan - position_)) {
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
    if (record_too_long(std::string_view(buffer_).substr(position_, end - position_))) {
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

}  // namespace gux
