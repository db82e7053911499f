// File descriptors: one that closes itself, and whole reads and writes on one, retried
// when a signal interrupts them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace gux {

// An open descriptor, closed when it goes out of scope unless closed before.
class Descriptor {
 public:
  Descriptor() = default;
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(Descriptor&& other) noexcept;
  Descriptor& operator=(Descriptor&& other) noexcept;
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor();

  int get() const { return fd_; }
  bool is_open() const { return fd_ >= 0; }
  // Closes now: the errno of close, 0 when it went well or nothing was open.
  int close_now();

 private:
  int fd_ = -1;
};

// Opens without waiting: a named pipe or device that nobody serves answers at once (for
// writing, with ENXIO). The descriptor of a writer is made blocking again once open, so
// writes go out whole. Returns a closed Descriptor and leaves errno set on failure.
Descriptor open_without_waiting(const char* path, int flags, int mode = 0666);

// Writes every byte; the errno of a failed write, 0 when all went out.
int write_all(int fd, std::string_view bytes);

// Writes every byte from byte `offset` of the file on; the errno of a failed write, 0 when
// all went out.
int write_all_at(int fd, std::uint64_t offset, std::string_view bytes);

// Reads to the end, or until `limit` bytes have come (so an endless device cannot fill
// the memory). A read error throws its mapped Failure.
std::string read_up_to(int fd, std::size_t limit);

// Reads `count` bytes from byte `offset` on, or fewer where the file ends first. A read
// error throws its mapped Failure.
std::string read_at(int fd, std::uint64_t offset, std::size_t count);

}  // namespace gux
