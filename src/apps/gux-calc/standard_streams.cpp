#include "standard_streams.h"

#include <unistd.h>

#include <cerrno>

#include "platform/os_error.h"

namespace gux::calc {

namespace {

// Writes everything to fd; the errno of a failed write, 0 when all went out.
int write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    bytes.remove_prefix(size_t(n));
  }
  return 0;
}

}  // namespace

std::string read_standard_input() {
  // A data set is under 2 KB: an endless input stops after the first MiB and fails to parse.
  constexpr size_t kReadLimit = size_t(1) << 20;
  std::string bytes;
  char buffer[4096];
  while (bytes.size() < kReadLimit) {
    const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      fail_with_errno(errno);
    }
    if (n == 0) break;
    bytes.append(buffer, size_t(n));
  }
  return bytes;
}

void write_standard_output(std::string_view bytes) {
  if (const int error = write_all(STDOUT_FILENO, bytes); error != 0) fail_with_errno(error);
}

void write_standard_error(std::string_view bytes) {
  write_all(STDERR_FILENO, bytes);
}

}  // namespace gux::calc
