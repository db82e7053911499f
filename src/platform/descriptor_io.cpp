#include "platform/descriptor_io.h"

#include <unistd.h>

#include <cerrno>

#include "platform/os_error.h"

namespace gux {

int write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    bytes.remove_prefix(std::size_t(n));
  }
  return 0;
}

std::string read_up_to(int fd, std::size_t limit) {
  std::string bytes;
  char buffer[4096];
  while (bytes.size() < limit) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      fail_with_errno(errno);
    }
    if (n == 0) break;
    bytes.append(buffer, std::size_t(n));
  }
  return bytes;
}

}  // namespace gux
