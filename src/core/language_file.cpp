#include "core/language_file.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <memory>

#include "platform/failure.h"
#include "platform/os_error.h"

namespace gux {

namespace {

constexpr char kEndOfFileMark = '\x1a';  // old editors close text files with Ctrl-Z

bool is_word_gap(char c) {
  return c == ' ' || c == '\t';
}

// The first word of a command line split at blanks and tabs; empty when it has none.
std::string first_word(const std::string& line) {
  std::size_t start = 0;
  while (start < line.size() && is_word_gap(line[start])) ++start;
  std::size_t end = start;
  while (end < line.size() && !is_word_gap(line[end])) ++end;
  return line.substr(start, end - start);
}

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

// The next character, or EOF at the end of the file; a read error is a failure.
int next_char(std::FILE* file) {
  errno = 0;
  const int c = std::getc(file);
  if (c == EOF && std::ferror(file)) fail_with_errno(errno);
  return c;
}

// Reads the next line without its end (LF or CRLF); false at the end of the file.
bool read_line(std::FILE* file, std::string& line) {
  line.clear();
  int c = next_char(file);
  if (c == EOF || c == kEndOfFileMark) return false;
  while (c != EOF && c != '\n' && c != kEndOfFileMark) {
    line.push_back(static_cast<char>(c));
    c = next_char(file);
  }
  if (c == kEndOfFileMark) std::ungetc(c, file);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

}  // namespace

std::string language_file_name(const std::vector<std::string>& args) {
  std::string line;
  for (const std::string& arg : args) {
    if (!line.empty()) line += ' ';
    line += arg;
  }
  std::string code = first_word(line);
  if (code.empty()) return "GUX.EN";
  for (char& c : code) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return "GUX." + code;
}

LabelTables read_language_file(const std::filesystem::path& path) {
  errno = 0;
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) fail_with_errno(errno != 0 ? errno : ENOENT);

  LabelTables labels;
  std::string line;
  for (int n = 1; n <= kInputCount + kResultCount; ++n) {
    if (!read_line(file.get(), line)) throw Failure(failure_code::kInputPastEnd);
    if (n <= kInputCount) {
      labels.input[n - 1] = line;
    } else {
      labels.result[n - kInputCount - 1] = line;
    }
  }
  return labels;
}

}  // namespace gux
