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
  absorb(buffer_.data() + kept, got);
  return got > 0;
}

// Appends up to `count` bytes of the stream to `bytes`, at most read_size_ of them.
bool CsvRecordReader::read_into(std::string& bytes, size_t count) {
  if (at_end_) return false;
  const size_t kept = bytes.size();
  const size_t asked = std::min(count, read_size_);
  bytes.resize(kept + asked);
  in_.read(bytes.data() + kept, std::streamsize(asked));
  const size_t got = size_t(in_.gcount());
  bytes.resize(kept + got);
  if (got == 0) at_end_ = true;
  absorb(bytes.data() + kept, got);
  return got > 0;
}

// The tally of bytes read, whatever the sizes of the reads: blocks of 64 bytes, a word to
// each lane.
void CsvRecordReader::absorb(const char* bytes, size_t size) {
  tally_.bytes += size;
  const auto block = [this](const char* at) {
    for (size_t lane = 0; lane < lanes_.size(); ++lane) {
      uint64_t word;
      std::memcpy(&word, at + 8 * lane, 8);
      lanes_[lane] = mix(lanes_[lane], word);
    }
  };
  if (pending_size_ > 0) {
    const size_t taken = std::min(size, pending_.size() - pending_size_);
    std::memcpy(pending_.data() + pending_size_, bytes, taken);
    pending_size_ += taken;
    bytes += taken;
    size -= taken;
    if (pending_size_ < pending_.size()) return;
    block(pending_.data());
    pending_size_ = 0;
  }
  for (; size >= pending_.size(); bytes += pending_.size(), size -= pending_.size()) block(bytes);
  std::memcpy(pending_.data(), bytes, size);
  pending_size_ = size;
}

ReadTally CsvRecordReader::tally() const {
  ReadTally tally = tally_;
  for (const uint64_t lane : lanes_) tally.hash = mix(tally.hash, lane);
  for (size_t at = 0; at < pending_size_; at += 8) {
    uint64_t word = 0;
    std::memcpy(&word, pending_.data() + at, std::min<size_t>(8, pending_size_ - at));
    tally.hash = mix(tally.hash, word);
  }
  tally.hash = mix(tally.hash, pending_size_);
  return tally;
}

void CsvRecordReader::resume(long line) {
  started_ = true;
  line_ = line;
}

void CsvRecordReader::start() {
  if (started_) return;
  started_ = true;
  while (buffer_.size() < 3 && fill()) {
  }
  if (buffer_.compare(0, 3, "\xEF\xBB\xBF") == 0) position_ = 3;
}

// The bytes a chunk of `max_records` records likely takes, by the chunks handed out before:
// a little more, so that most chunks end at their last record rather than short of it.
size_t CsvRecordReader::chunk_estimate(size_t size, size_t max_records) const {
  if (chunked_lines_ == 0 || max_records >= size) return size;
  const double line = double(chunked_bytes_) / double(chunked_lines_);
  return size_t(std::min(double(size), line * double(max_records) * (1 + 1.0 / 16) + 64));
}

namespace {

// Where the last line end at or before `cut` (a line end's end, or the end of `bytes`) with
// an even count of quotes before it ends; 0 when there is none.
size_t after_even_quotes(std::string_view bytes, size_t cut) {
  size_t quotes = count_bytes(bytes.substr(0, cut), '"');
  while (cut > 0 && quotes % 2 != 0) {
    const void* before = cut > 1 ? ::memrchr(bytes.data(), '\n', cut - 1) : nullptr;
    const size_t at =
        before != nullptr ? size_t(static_cast<const char*>(before) - bytes.data()) + 1 : 0;
    quotes -= count_bytes(bytes.substr(at, cut - at), '"');
    cut = at;
  }
  return cut;
}

}  // namespace

bool CsvRecordReader::read_chunk(RecordChunk& chunk, size_t size, size_t max_records,
                                 bool count_quotes) {
  start();
  size = std::max<size_t>(1, size);
  max_records = std::max<size_t>(1, max_records);
  chunk.bytes.clear();
  chunk.first_line = line_;
  chunk.file_end = false;
  chunk.offset = dropped_ + position_;
  size_t want = chunk_estimate(size, max_records);
  // The bytes held serve while they last (after the header's read); then they go first into
  // the chunk and the stream's next bytes are read into the chunk itself.
  bool direct = false;
  const auto go_direct = [&] {
    direct = true;
    chunk.bytes.assign(buffer_, position_);
    buffer_.clear();
    position_ = 0;
  };
  if (buffer_.size() - position_ < want && !at_end_) go_direct();
  thread_local std::vector<RecordBatch::Record> scratch;
  for (;;) {
    while (direct && chunk.bytes.size() < want &&
           read_into(chunk.bytes, want - chunk.bytes.size())) {
    }
    const std::string_view rest =
        direct ? std::string_view(chunk.bytes) : std::string_view(buffer_).substr(position_);
    if (rest.empty()) return false;
    // Without a quote every line end ends a record: the last within `size` bytes and
    // `max_records` lines ends the chunk.
    const std::string_view head = rest.substr(0, size);
    size_t cut = after_line_ends(head, max_records);
    size_t lines = max_records;
    if (cut == std::string_view::npos) {
      const void* last = ::memrchr(head.data(), '\n', head.size());
      const size_t next = rest.find('\n', head.size());  // one record longer than `size`
      cut = at_end_ && rest.size() <= size ? rest.size()
            : last != nullptr ? size_t(static_cast<const char*>(last) - rest.data()) + 1
            : next != std::string_view::npos ? next + 1
            : at_end_                        ? rest.size()
                                             : 0;
      lines = 0;
    }
    if (cut == 0 && unended_record_too_long(rest.size())) {
      throw SectionsInputError(line_, 0, "record longer than 1 MiB");
    }
    chunk.quote_cut = false;
    const bool quoted = cut > 0 && std::memchr(rest.data(), '"', cut) != nullptr;
    if (quoted && count_quotes) {
      // The last line end with an even count of quotes before it, which ends a record
      // unless a quote stands where no cell starts: the chunk's split then says so.
      cut = after_even_quotes(rest, cut);
      chunk.quote_cut = cut > 0;
      lines = 0;
    }
    if (quoted && !chunk.quote_cut) {
      // Quotes decide which line ends end records: the records' own scan finds them.
      scratch.clear();
      try {
        cut = split_records(rest, line_, at_end_, scratch, max_records);
      } catch (const SectionsInputError&) {
        if (scratch.empty()) throw;
        // The records before the refused one first; the next chunk starts with it.
        cut = rest.find('\n', scratch.back().end) + 1;
      }
      lines = 0;
    }
    if (cut == 0) {
      // No record ends in what is read: read on.
      if (!direct) go_direct();
      want = chunk.bytes.size() + read_size_;
      if (!read_into(chunk.bytes, read_size_)) want = 0;
      continue;
    }
    chunk.file_end = at_end_ && cut == rest.size();
    if (lines == 0) lines = count_line_ends(rest.substr(0, cut));
    line_ += long(lines);
    chunked_bytes_ += cut;
    chunked_lines_ += lines;
    if (direct) {
      // The bytes after the cut wait for the next chunk.
      buffer_.assign(chunk.bytes, cut);
      dropped_ = chunk.offset + cut;
      chunk.bytes.resize(cut);
    } else {
      chunk.bytes.assign(rest.data(), cut);
      position_ += cut;
    }
    return true;
  }
}

bool CsvRecordReader::read_batch(RecordBatch& batch, size_t max_records, size_t max_bytes) {
  batch.bytes.clear();
  batch.records.clear();
  start();
  thread_local std::vector<RecordBatch::Record> found;
  while (batch.records.size() < max_records && batch.bytes.size() < max_bytes) {
    // One record from position_, by the same scan as the workers' chunks.
    const std::string_view rest = std::string_view(buffer_).substr(position_);
    found.clear();
    size_t used = 0;
    try {
      used = split_records(rest, line_, at_end_, found, 1);
    } catch (const SectionsInputError&) {
      // The records before it are returned first, so that the first wrong line of the
      // file is the one reported, whatever the batch size.
      if (!batch.records.empty()) break;
      throw;
    }
    line_ += long(count_line_ends(rest.substr(0, used)));
    position_ += used;
    if (!found.empty()) {
      const RecordBatch::Record& record = found.front();
      const size_t begin = batch.bytes.size();
      batch.bytes.append(rest.data() + record.begin, record.end - record.begin);
      batch.records.push_back({begin, batch.bytes.size(), record.line});
      ++tally_.records;
      continue;
    }
    if (at_end_) break;
    // No record ends in what is read: read on, as much again as is held (a read at least),
    // so that a long record is scanned a few times over, not once a read.
    const size_t held = rest.size();
    while (fill() && buffer_.size() - position_ < 2 * held) {
    }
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
