/*
 * Turns a directory of UTF-8 topic sources into the fixed-size code page 437 records of the help
 * file. help_file_bytes finds one source per topic and passes its text to topic_records, which
 * splits it at the page marks and has record_of convert each line. Problems in the sources are
 * added to the shared SourceFaults and work goes on where it can, so one run reports many of them.
 * Blanks stand in for what could not be converted, so the bytes are the real help text only when
 * no fault was added.
 */
#include "help_source.h"

#include <fstream>
#include <optional>
#include <sstream>

#include "core/help_file_format.h"
#include "platform/cp437_unicode.h"

namespace gux::help {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kPageMark = "%% page ";

// The next character of UTF-8 text at `pos`, moving past it; nothing when the bytes
// there are not a well-formed UTF-8 sequence.
std::optional<char32_t> next_utf8(std::string_view text, std::size_t& pos) {
  // The cast keeps bytes above 0x7F from turning negative where char is signed, which would spoil
  // the mask tests.
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(pos);
  int extra = 0;
  char32_t ch = 0;
  if (lead < 0x80) {
    ++pos;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    ch = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    ch = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    ch = lead & 0x07;
  } else {
    // `pos` does not move on failure, so a caller that loops must stop here, as record_of does.
    return std::nullopt;
  }
  // pos + extra is the index of the last byte needed. A three-byte lead with one byte after it
  // ends the text too early and is refused before anything is read past the end.
  if (pos + extra >= text.size()) return std::nullopt;
  for (int i = 1; i <= extra; ++i) {
    if ((byte(pos + i) & 0xC0) != 0x80) return std::nullopt;
    // Each following byte adds six bits: C3 A9 starts as 0x03 and becomes (0x03 << 6) | 0x29 =
    // 0xE9, "é".
    ch = (ch << 6) | (byte(pos + i) & 0x3F);
  }
  pos += extra + 1;
  return ch;
}

std::string where(const std::string& file, int line) {
  return file + ":" + std::to_string(line) + ": ";
}

// One source line as an 80-byte record.
std::string record_of(std::string_view line, const std::string& file, int line_number,
                      SourceFaults& faults) {
  std::string record;
  std::size_t pos = 0;
  int column = 0;
  while (pos < line.size()) {
    // Counts characters, not bytes, so "é" is one column here and one byte in the record.
    ++column;
    const std::optional<char32_t> ch = next_utf8(line, pos);
    if (!ch) {
      faults.faults.push_back(where(file, line_number) + "column " + std::to_string(column) +
                              " is not UTF-8 text");
      // A blank record of full length keeps the lines after it in place. The line is given up at
      // its first bad character, so it adds one fault at most.
      return std::string(kRecordBytes, ' ');
    }
    const std::optional<std::uint8_t> code = cp437_from_unicode(*ch);
    if (!code) {
      faults.faults.push_back(where(file, line_number) + "column " + std::to_string(column) +
                              " holds a character that code page 437 does not have");
      return std::string(kRecordBytes, ' ');
    }
    record.push_back(char(*code));
  }
  if (column > kRecordBytes) {
    faults.faults.push_back(where(file, line_number) + "the line has " + std::to_string(column) +
                            " characters, more than 80");
    return std::string(kRecordBytes, ' ');
  }
  record.resize(kRecordBytes, ' ');
  return record;
}

// A newline at the end of the text does not add an empty line, so twenty terminated lines count as
// twenty. One CR before the newline is dropped, which lets CR LF sources through.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// The source file of topic `topic` in `dir`: the one named "NN-....txt".
std::optional<fs::path> topic_file(const fs::path& dir, int topic) {
  std::string prefix = std::to_string(topic) + "-";
  // Topic 3 looks for "03-" and topic 12 for "12-".
  if (topic < 10) prefix = "0" + prefix;
  std::optional<fs::path> found;
  std::error_code ec;
  // The error code replaces exceptions: a directory that cannot be opened skips the loop, and the
  // caller then reports the topic as having no source.
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.starts_with(prefix) && it->path().extension() == ".txt") {
      if (found) return std::nullopt;  // two sources for one topic
      found = it->path();
    }
  }
  return found;
}

}  // namespace

std::string topic_records(const std::string& text, int topic, const std::string& file,
                          SourceFaults& faults) {
  const std::vector<std::string> lines = lines_of(text);
  // Topics count from 1 and the table from 0, so `topic` must lie from 1 to kTopicCount.
  const int pages = kTopicPages[topic - 1];
  std::string bytes;
  int page = 0;
  int page_lines = 0;
  int page_mark_line = 0;
  // Runs at each page mark and once after the last line. Before the first mark there is no page to
  // check. The fault points to the mark that opened the page, not to where it ended.
  const auto end_page = [&] {
    if (page > 0 && page_lines != kRowsPerPage) {
      faults.faults.push_back(where(file, page_mark_line) + "page " + std::to_string(page) +
                              " has " + std::to_string(page_lines) + " lines, not 20");
    }
  };
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int line_number = int(i) + 1;
    const std::string& line = lines[i];
    if (line.starts_with(kPageMark)) {
      end_page();
      ++page;
      page_lines = 0;
      page_mark_line = line_number;
      // The rest of the line must match exactly, so "02" or a trailing space is a fault too.
      // Counting goes on with the expected number.
      if (line.substr(kPageMark.size()) != std::to_string(page)) {
        faults.faults.push_back(where(file, line_number) + "expected \"%% page " +
                                std::to_string(page) + "\"");
      }
      continue;
    }
    // Even an empty line counts as text here.
    if (page == 0) {
      faults.faults.push_back(where(file, line_number) + "text before \"%% page 1\"");
      return {};
    }
    ++page_lines;
    // Lines past the twentieth are counted for end_page's message but not stored, so a long page
    // does not push the next one out of place.
    if (page_lines <= kRowsPerPage) bytes += record_of(line, file, line_number, faults);
  }
  end_page();
  if (page != pages) {
    faults.faults.push_back(file + ": topic " + std::to_string(topic) + " has " +
                            std::to_string(page) + " pages; it must have " + std::to_string(pages));
  }
  // Pads missing pages and cuts surplus ones, so the topics that follow start where they should.
  bytes.resize(std::size_t(pages) * kPageBytes, ' ');
  return bytes;
}

std::string help_file_bytes(const fs::path& dir, SourceFaults& faults) {
  std::string bytes;
  for (int topic = 1; topic <= kTopicCount; ++topic) {
    const std::optional<fs::path> file = topic_file(dir, topic);
    if (!file) {
      faults.faults.push_back(dir.string() + ": no single source file for topic " +
                              std::to_string(topic) + " (NN-name.txt)");
      // A missing topic still takes up its full size, and the loop goes on to report the others.
      bytes.append(std::size_t(kTopicPages[topic - 1]) * kPageBytes, ' ');
      continue;
    }
    std::ifstream in(*file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    bytes += topic_records(text.str(), topic, file->string(), faults);
  }
  return bytes;
}

}  // namespace gux::help
