/*
 * Builds the bytes of the help file from one UTF-8 text per topic, as fixed-size code page 437
 * records without line ends. Each topic's source is found by its number, split into lines, checked
 * against its page marks and encoded line by line, with error marks expanded into two laid-out
 * rows. Problems are collected in the SourceFaults passed through all the steps, so one run can
 * report many of them. It also gathers the error codes met, which are compared with the program's
 * table only after the last topic.
 */
#include "help_source.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>

#include "core/failure_messages.h"
#include "core/help_file_format.h"
#include "platform/cp437_unicode.h"

namespace gux::help {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kPageMark = "%% page ";
constexpr std::string_view kErrorMark = "%% error ";

// An error entry: the number right-aligned in 4 columns, a blank, the message in 23, then
// the cause on its first row and what to do on its second, each in what is left.
constexpr std::size_t kErrorTextColumn = 28;
// With records of 80 bytes this leaves 80 - 28 = 52 characters for the cause and as many for what
// to do.
constexpr std::size_t kErrorTextWidth = kRecordBytes - kErrorTextColumn;

// The next character of UTF-8 text at `pos`, moving past it; nothing when the bytes
// there are not a well-formed UTF-8 sequence.
std::optional<char32_t> next_utf8(std::string_view text, std::size_t& pos) {
  // char may be signed, so bytes from 0x80 up would compare as negative without the cast.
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
    return std::nullopt;
  }
  // The last continuation byte sits at pos + extra and must lie inside the text; a lead byte that
  // ends the line is refused here instead of being read past.
  if (pos + extra >= text.size()) return std::nullopt;
  for (int i = 1; i <= extra; ++i) {
    if ((byte(pos + i) & 0xC0) != 0x80) return std::nullopt;
    // Each continuation byte adds six bits: for "±" (C2 B1) the lead leaves 0x02, and (0x02 << 6)
    // | 0x31 gives 0xB1.
    ch = (ch << 6) | (byte(pos + i) & 0x3F);
  }
  // Moved only on success, so a failed call leaves pos at the start of the bad sequence.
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
  // Counts characters, not source bytes: a line of 80 "±" is 160 bytes of UTF-8 but still fills
  // exactly one record.
  int column = 0;
  while (pos < line.size()) {
    ++column;
    const std::optional<char32_t> ch = next_utf8(line, pos);
    if (!ch) {
      faults.faults.push_back(where(file, line_number) + "column " + std::to_string(column) +
                              " is not UTF-8 text");
      // A blank record stands in for the faulty line, so the page keeps its row count and the line
      // is reported once.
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
  // Tested after the loop so that the message can give the line's full length.
  if (column > kRecordBytes) {
    faults.faults.push_back(where(file, line_number) + "the line has " + std::to_string(column) +
                            " characters, more than 80");
    return std::string(kRecordBytes, ' ');
  }
  record.resize(kRecordBytes, ' ');
  return record;
}

// A newline at the end of the text adds no empty last line, which would count as an extra row of
// the page. Dropping the '\r' makes CR LF sources give the same records as LF ones.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// The characters of UTF-8 text (its bytes that do not continue a sequence).
std::size_t characters(std::string_view text) {
  std::size_t count = 0;
  for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  return count;
}

// The two source lines of the entry of error `code` from its mark, the cause and what to
// do, or nothing (and a fault) when the mark names no code of the program's table, the
// entry is cut off by the end of the topic or a mark, or a text is too long to fit.
std::optional<std::vector<std::string>> error_entry(std::string_view code_text,
                                                    const std::vector<std::string>& lines,
                                                    std::size_t mark, const std::string& file,
                                                    SourceFaults& faults) {
  const int line_number = int(mark) + 1;
  const std::string code_string(code_text);
  int code = 0;
  // The codes are compared as decimal text, so "062" or a number followed by a blank does not
  // match 62; code stays 0 when nothing matches.
  for (const FailureMessage& m : kFailureMessages) {
    if (std::to_string(m.code) == code_string) code = m.code;
  }
  if (code == 0) {
    faults.faults.push_back(where(file, line_number) + "error " + code_string +
                            " is not a failure code with a message");
    return std::nullopt;
  }
  std::vector<std::string> texts;
  for (std::size_t k = mark + 1; k <= mark + 2; ++k) {
    if (k >= lines.size() || lines[k].starts_with("%% ")) {
      faults.faults.push_back(where(file, line_number) + "error " + code_string +
                              " needs two lines: its cause and what to do");
      return std::nullopt;
    }
    if (characters(lines[k]) > kErrorTextWidth) {
      faults.faults.push_back(where(file, int(k) + 1) + "the text of error " + code_string +
                              " has " + std::to_string(characters(lines[k])) +
                              " characters, more than " + std::to_string(kErrorTextWidth));
      return std::nullopt;
    }
    texts.push_back(lines[k]);
  }
  // Recorded only once both texts have passed, so a rejected entry does not count as a listing in
  // the final check of help_file_bytes.
  faults.listed_errors.push_back(code);
  std::string number = std::to_string(code);
  // Code 62 becomes two blanks, "62" and a blank, five columns in all; the subtraction needs codes
  // of at most four digits. The resize below then pads or cuts the message so that the cause
  // starts at column 28.
  std::string first = std::string(4 - number.size(), ' ') + number + " ";
  first += std::string(failure_message_words(code));
  first.resize(kErrorTextColumn, ' ');
  return std::vector<std::string>{first + texts[0], std::string(kErrorTextColumn, ' ') + texts[1]};
}

// The source file of topic `topic` in `dir`: the one named "NN-....txt".
std::optional<fs::path> topic_file(const fs::path& dir, int topic) {
  // Topic 2 looks for "02-" and topic 12 for "12-"; the hyphen ends the number.
  std::string prefix = std::to_string(topic) + "-";
  if (topic < 10) prefix = "0" + prefix;
  std::optional<fs::path> found;
  std::error_code ec;
  // With the error code, a directory that cannot be opened ends the loop instead of throwing, and
  // the topic is then reported as having no source.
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

// Needs a topic from 1 to kTopicCount, as it indexes the page table. Both early returns of an
// empty string follow a recorded fault; otherwise the result has the topic's fixed size, whatever
// the source held.
std::string topic_records(const std::string& text, int topic, const std::string& file,
                          SourceFaults& faults) {
  const std::vector<std::string> lines = lines_of(text);
  const int pages = kTopicPages[topic - 1];
  std::string bytes;
  int page = 0;
  int page_lines = 0;
  int page_mark_line = 0;
  // Runs at each page mark for the page before it and once after the loop for the last page; page
  // is 0 at the first mark, when there is nothing to check yet.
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
      // Pages are counted, not read from the mark: after "%% page 1", a "%% page 3" is reported
      // and still treated as page 2.
      ++page;
      page_lines = 0;
      page_mark_line = line_number;
      if (line.substr(kPageMark.size()) != std::to_string(page)) {
        faults.faults.push_back(where(file, line_number) + "expected \"%% page " +
                                std::to_string(page) + "\"");
      }
      continue;
    }
    if (page == 0) {
      faults.faults.push_back(where(file, line_number) + "text before \"%% page 1\"");
      return {};
    }
    if (line.starts_with(kErrorMark)) {
      const auto entry = error_entry(line.substr(kErrorMark.size()), lines, i, file, faults);
      if (!entry) return {};
      for (const std::string& row : *entry) {
        ++page_lines;
        // Rows beyond the page's limit are counted for the message of end_page but not encoded, so
        // they do not push the next page's records along.
        if (page_lines <= kRowsPerPage) bytes += record_of(row, file, line_number, faults);
      }
      // Skips the cause and what to do, which error_entry has already used; the loop's own step
      // passes the mark.
      i += 2;
      continue;
    }
    ++page_lines;
    if (page_lines <= kRowsPerPage) bytes += record_of(line, file, line_number, faults);
  }
  end_page();
  if (page != pages) {
    faults.faults.push_back(file + ": topic " + std::to_string(topic) + " has " +
                            std::to_string(page) + " pages; it must have " + std::to_string(pages));
  }
  // Surplus pages are cut off and lacking ones filled with blanks, so the following topic starts
  // where the page table puts it.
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
      // Blank pages hold the missing topic's place, which keeps the later topics at their offsets.
      bytes.append(std::size_t(kTopicPages[topic - 1]) * kPageBytes, ' ');
      continue;
    }
    std::ifstream in(*file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    bytes += topic_records(text.str(), topic, file->string(), faults);
  }
  // The help lists every failure code of the program once.
  for (const FailureMessage& m : kFailureMessages) {
    // Has to wait until every topic is read, as an entry may stand in any of them; both a missing
    // code (0) and a repeated one (2 or more) are faults.
    const auto listed =
        std::count(faults.listed_errors.begin(), faults.listed_errors.end(), m.code);
    if (listed != 1) {
      faults.faults.push_back(dir.string() + ": error " + std::to_string(m.code) + " has " +
                              std::to_string(listed) + " entries (\"%% error " +
                              std::to_string(m.code) + "\"); it must have one");
    }
  }
  return bytes;
}

}  // namespace gux::help
