/*
 * Prepares what a network command is given before its job runs. A SectionsSource ends up with an
 * open, seekable stream whether the sections come from a named file or from standard input, which
 * is first copied to a temporary file. The option helpers turn typed words into values and report
 * a bad one as a CLI::ValidationError, so that it counts as a usage error. ProgressLine rewrites a
 * single line on standard error and wipes it when destroyed.
 */
#include "network_arguments.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <stdexcept>

#include <CLI/CLI.hpp>

#include "command_runner.h"
#include "network/sections_csv.h"
#include "network/sections_options.h"
#include "platform/os_error.h"
#include "platform/temporary_file.h"
#include "standard_streams.h"

namespace gux::calc {

SectionsSource::SectionsSource(const std::string& name)
    : name_(name == "-" ? kStandardInputName : name) {
  naming_file(name_, [&] { open(name); });
}

void SectionsSource::open(const std::string& name) {
  if (name == "-") {
    spool_standard_input();
    return;
  }
  struct stat status {};
  // A name that stat cannot find is not refused here: it falls through to the open below, whose
  // errno gives the reason.
  if (stat(name.c_str(), &status) == 0) {
    if (S_ISDIR(status.st_mode)) throw std::runtime_error(name + " is a directory");
    if (S_ISFIFO(status.st_mode)) {
      throw std::runtime_error(name +
                               " is a FIFO: the sections are read twice, so give a file, or -"
                               " to read them from standard input");
    }
  }
  stream_.open(name, std::ios::binary);
  if (!stream_) fail_with_errno(errno);
}

void SectionsSource::spool_standard_input() {
  const auto [fd, path] = make_temporary_file("gux-calc-sections");
  // Opened for reading before the name goes, so the data lives as long as the stream.
  stream_.open(path, std::ios::binary);
  unlink(path.c_str());
  char buffer[1 << 16];
  long line_ends = 0;
  // Starting as a line end keeps empty input from being warned about as cut short.
  char last = '\n';
  for (;;) {
    const ssize_t got = read(STDIN_FILENO, buffer, sizeof buffer);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      // close may change errno, so the read's own error is kept first.
      const int error = errno;
      close(fd);
      fail_with_errno(error);
    }
    line_ends += std::count(buffer, buffer + got, '\n');
    last = buffer[got - 1];
    // write may take only part of the buffer, so the loop goes on from what was put. A write of 0
    // bytes sets no errno and is reported as ENOSPC.
    for (ssize_t put = 0; put < got;) {
      const ssize_t n = write(fd, buffer + put, size_t(got - put));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        const int error = n < 0 ? errno : ENOSPC;
        close(fd);
        fail_with_errno(error);
      }
      put += n;
    }
  }
  close(fd);
  if (!stream_) fail_with_errno(EIO);
  // A file often lacks its last line end, but a stream may have been cut short on its way
  // (a producer that died): its last cell may be part of one.
  if (last != '\n') {
    write_message("gux-calc: warning: standard input ends inside line " +
                  std::to_string(line_ends + 1) +
                  " (no line end after it): its last cell may have been cut short\n");
  }
}

ProgressLine::ProgressLine(const char* verb) : verb_(verb), shown_(isatty(STDERR_FILENO) == 1) {}

ProgressLine::~ProgressLine() {
  if (shown_ && width_ > 0) write_standard_error("\r" + std::string(width_, ' ') + "\r");
}

// Does not look at shown_ itself, so callers ask shown() first; otherwise the text would land in a
// redirected standard error and the destructor would not clear it.
void ProgressLine::show(long done, long total) {
  const std::string text = "gux-calc: " + std::string(verb_) + " " + std::to_string(done) + " of " +
                           std::to_string(total) + " sections";
  width_ = text.size();
  write_standard_error("\r" + text);
}

std::vector<std::string> column_list(const std::string& list) {
  std::vector<std::string> names;
  size_t start = 0;
  for (;;) {
    // Without another comma, find gives npos and min turns it into the end of the text. Empty
    // names are kept: "a,,b" gives three names, and an empty list gives one empty name.
    const size_t end = std::min(list.find(',', start), list.size());
    names.push_back(list.substr(start, end - start));
    if (end == list.size()) return names;
    start = end + 1;
  }
}

int job_count(const std::string& text) {
  int jobs = 0;
  const auto [last, ec] = std::from_chars(text.data(), text.data() + text.size(), jobs);
  // Text such as "8x" parses as 8 but leaves a remainder. It is set to 0, below the lowest count
  // allowed, so check_jobs words the refusal for malformed and out-of-range counts alike.
  if (text.empty() || ec != std::errc() || last != text.data() + text.size()) jobs = 0;
  try {
    check_jobs(jobs, OptionSpelling::kCommandLine);
  } catch (const SectionsOptionError& e) {
    throw CLI::ValidationError(e.what());
  }
  return jobs;
}

double option_value(std::string_view option, const std::string& text) {
  try {
    return option_number(option, text);
  } catch (const SectionsOptionError& e) {
    throw CLI::ValidationError(e.what());
  }
}

void require_distinct_names(const std::vector<std::string>& files) {
  // The clash comes as two indexes into files, so the message can quote both names as typed.
  if (const auto clash = vehicles_of_one_name(files)) {
    const auto [a, b] = *clash;
    throw CLI::ValidationError("the vehicle files " + files[a] + " and " + files[b] +
                               " have the same name " + vehicle_short_name(files[a]) +
                               " (the name of their aadt columns)");
  }
}

}  // namespace gux::calc
