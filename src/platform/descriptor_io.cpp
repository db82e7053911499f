/*
 * Wraps the POSIX descriptor calls so that callers see whole transfers instead of partial ones. A
 * Descriptor owns one number, with -1 for none, and gives it up through close_now, which the
 * destructor and move assignment share. The transfer functions take a raw number and loop over
 * short reads and writes; the writers return an errno, while the readers throw.
 */
#include "platform/descriptor_io.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/os_error.h"

namespace gux {

Descriptor::Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

Descriptor& Descriptor::operator=(Descriptor&& other) noexcept {
  if (this != &other) {
    close_now();
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

Descriptor::~Descriptor() {
  close_now();
}

int Descriptor::close_now() {
  // The number is given up before close is called, so a second call or the destructor finds -1 and
  // cannot close a number the system has since handed out again.
  const int fd = std::exchange(fd_, -1);
  if (fd < 0) return 0;
  // Linux releases the descriptor even when close reports an error: never retry.
  return ::close(fd) == 0 ? 0 : errno;
}

Descriptor open_without_waiting(const char* path, int flags, int mode) {
  Descriptor fd(::open(path, flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, mode));
  // A writer needs O_NONBLOCK only for the open itself; left on, a full pipe would make write fail
  // with EAGAIN, which write_all returns as an error.
  if (fd.is_open() && (flags & O_ACCMODE) != O_RDONLY) {
    const int status = ::fcntl(fd.get(), F_GETFL);
    if (status >= 0) ::fcntl(fd.get(), F_SETFL, status & ~O_NONBLOCK);
  }
  return fd;
}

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

int write_all_at(int fd, std::uint64_t offset, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::pwrite(fd, bytes.data(), bytes.size(), off_t(offset));
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    bytes.remove_prefix(std::size_t(n));
    offset += std::uint64_t(n);
  }
  return 0;
}

std::string read_up_to(int fd, std::size_t limit) {
  std::string bytes;
  char buffer[4096];
  // The limit is tested between blocks of up to 4096 bytes, so the result can pass it: a limit of
  // 5000 may give 8192.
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

std::string read_at(int fd, std::uint64_t offset, std::size_t count) {
  std::string bytes(count, '\0');
  std::size_t got = 0;
  while (got < count) {
    const ssize_t n = ::pread(fd, bytes.data() + got, count - got, off_t(offset + got));
    if (n < 0) {
      if (errno == EINTR) continue;
      fail_with_errno(errno);
    }
    if (n == 0) break;
    got += std::size_t(n);
  }
  bytes.resize(got);
  return bytes;
}

}  // namespace gux
