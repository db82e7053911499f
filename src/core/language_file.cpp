#include "core/language_file.h"

#include <fcntl.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <string>
#include <string_view>

#include "core/located_failure.h"
#include "platform/descriptor_io.h"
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

// The shipped file is about 10 KB; reading stops after this many bytes, so that a name
// standing for an endless device ends in a failure instead of filling the memory.
constexpr std::size_t kReadLimit = std::size_t(1) << 20;

// The next line of `text` from `pos` without its end (LF or CRLF), `pos` moved past it;
// false when no text is left.
bool next_line(std::string_view text, std::size_t& pos, std::string_view& line) {
  if (pos >= text.size()) return false;
  const std::size_t end = std::min(text.find('\n', pos), text.size());
  line = text.substr(pos, end - pos);
  pos = end + 1;
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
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
  const Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!file.is_open()) fail_with_errno(errno != 0 ? errno : ENOENT);
  const std::string bytes = read_up_to(file.get(), kReadLimit);

  // The text ends at the first Ctrl-Z, or at the end of the file.
  const std::string_view text = std::string_view(bytes).substr(0, bytes.find(kEndOfFileMark));
  LabelTables labels;
  std::size_t pos = 0;
  std::string_view line;
  for (int n = 1; n <= kInputCount + kResultCount; ++n) {
    if (!next_line(text, pos, line)) {
      const int missing = kInputCount + kResultCount - n + 1;
      throw LocatedFailure(
          failure_code::kInputPastEnd, 0,
          n == 1 ? "the file is empty: " + std::to_string(missing) + " label lines expected"
                 : "the file ends after line " + std::to_string(n - 1) + ": " +
                       std::to_string(missing) +
                       (missing == 1 ? " more label line" : " more label lines") + " expected");
    }
    if (n <= kInputCount) {
      labels.input[n - 1] = line;
    } else {
      labels.result[n - kInputCount - 1] = line;
    }
  }
  return labels;
}

}  // namespace gux
