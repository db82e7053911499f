// The command line of gux-calc on any words, in a scratch directory that holds one saved
// data file, with nothing on standard input. Whatever the words, the exit status is 0, 1
// or 2; on 0 the document is on standard output and nothing on standard error, otherwise
// the message is on standard error and nothing on standard output. A JSON document parses,
// and so does each line of JSON lines.
//
// The bytes are the words after the program name, each ended by a 0 byte; '/' is left
// out of them, so that every name stays inside the scratch directory.
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "codec/data_file.h"
#include "command_line.h"
#include "platform/os_file.h"
#include "support/data_sets.h"
#include "support/fuzz_check.h"
#include "support/scratch.h"

#ifdef GUX_FUZZ_ENGINE
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

// Whether `out` is JSON: one document, or one a line (sections). What is not JSON at all
// (text, csv, svg, a layout) starts otherwise.
bool json_parses(const std::string& out) {
  if (nlohmann::json::accept(out)) return true;
  for (std::size_t start = 0; start < out.size();) {
    const std::size_t end = out.find('\n', start);
    if (end == std::string::npos || !nlohmann::json::accept(out.substr(start, end - start))) {
      return false;
    }
    start = end + 1;
  }
  return true;
}

// A file in memory that stands in for a standard stream during one run.
class CapturedStream {
 public:
  CapturedStream(int fd, const char* name) : fd_(fd), file_(::memfd_create(name, 0)) {
    FUZZ_CHECK(file_ >= 0);
  }

  void begin() {
    FUZZ_CHECK(::ftruncate(file_, 0) == 0 && ::lseek(file_, 0, SEEK_SET) == 0);
    saved_ = ::dup(fd_);
    ::dup2(file_, fd_);
  }

  // The stream back, and what the run wrote.
  std::string end() {
    ::dup2(saved_, fd_);
    ::close(saved_);
    std::string bytes(std::size_t(::lseek(file_, 0, SEEK_END)), '\0');
    if (!bytes.empty())
      FUZZ_CHECK(::pread(file_, bytes.data(), bytes.size(), 0) == ssize_t(bytes.size()));
    return bytes;
  }

 private:
  int fd_;
  int file_;
  int saved_ = -1;
};

struct Setup {
  Setup() {
    const int null = ::open("/dev/null", O_RDONLY);
    ::dup2(null, STDIN_FILENO);
    ::close(null);
#ifdef GUX_FUZZ_ENGINE
    // Sanitizer reports go where standard error was, not into the captured stream.
    __sanitizer_set_report_fd(reinterpret_cast<void*>(std::intptr_t(::dup(STDERR_FILENO))));
#endif
    ::unsetenv("GUX_PRINTER");
    std::filesystem::current_path(gux::fuzz::scratch_directory());
    gux::replace_file_contents(
        "ROAD.GUX", gux::format_data_file("A saved road", gux::testing::complete_data_set().v));
  }
  CapturedStream out{STDOUT_FILENO, "stdout"};
  CapturedStream err{STDERR_FILENO, "stderr"};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Setup setup;
  std::vector<std::string> words{"gux-calc"};
  std::string word;
  for (std::size_t i = 0; i < size && words.size() < 16; ++i) {
    const char c = char(data[i]);
    if (c == '\0') {
      words.push_back(word);
      word.clear();
    } else if (c != '/') {
      word += c;
    }
  }
  if (!word.empty() && words.size() < 16) words.push_back(word);
  std::vector<const char*> argv;
  for (const std::string& w : words) argv.push_back(w.c_str());
  argv.push_back(nullptr);

  setup.out.begin();
  setup.err.begin();
  const int status = gux::calc::run_command_line(int(words.size()), argv.data());
  const std::string err = setup.err.end();
  const std::string out = setup.out.end();

  FUZZ_CHECK(status == 0 || status == 1 || status == 2);
  if (status == 0) {
    FUZZ_CHECK(!out.empty() && err.empty());
    if (out.front() == '{') FUZZ_CHECK(json_parses(out));
  } else {
    FUZZ_CHECK(out.empty() && !err.empty());
  }
  return 0;
}
