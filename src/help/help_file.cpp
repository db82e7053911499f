/*
 * Holds one descriptor for the object's lifetime and cuts each requested page into fixed-size
 * records; without a file fd_ stays -1 and pages come out blank.
 */
#include "help/help_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "core/resource_path.h"
#include "platform/descriptor_io.h"
#include "platform/os_error.h"

namespace gux::help {

std::optional<std::filesystem::path> find_help_file() {
  return find_resource("gux.hlp");
}

std::vector<std::filesystem::path> help_file_directories() {
  return resource_directories();
}

HelpFile::HelpFile(const std::optional<std::filesystem::path>& path) {
  if (!path) return;
  // O_NONBLOCK keeps the open from hanging when the name is a FIFO without a writer.
  fd_ = ::open(path->c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd_ < 0 && errno != ENOENT) fail_reading_with_errno(errno);
}

HelpFile::~HelpFile() {
  if (fd_ >= 0) ::close(fd_);
}

std::array<std::string, kRowsPerPage> HelpFile::page(int page) const {
  std::string bytes;
  // Pages count from 1: with 1600 bytes to a page, page 3 starts at byte 3200.
  if (fd_ >= 0) bytes = read_at(fd_, std::uint64_t(page - 1) * kPageBytes, kPageBytes);
  // Padding to the full page keeps each substr below within range after a short read.
  bytes.resize(kPageBytes, ' ');
  std::array<std::string, kRowsPerPage> records;
  for (int r = 0; r < kRowsPerPage; ++r)
    records[r] = bytes.substr(std::size_t(r) * kRecordBytes, kRecordBytes);
  return records;
}

}  // namespace gux::help
