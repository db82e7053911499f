/*
 * Lets batches be written to redirected standard output at their own offsets. open() decides
 * whether that is possible and records where the output starts; the other methods count from that
 * start, so anything before it in the file is left alone.
 */
#include "placed_standard_output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "command_runner.h"
#include "platform/descriptor_io.h"
#include "platform/os_error.h"

namespace gux::calc {

std::optional<PlacedStandardOutput> PlacedStandardOutput::open() {
  struct stat status {};
  if (::fstat(STDOUT_FILENO, &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
  const int flags = ::fcntl(STDOUT_FILENO, F_GETFL);
  if (flags < 0 || (flags & O_APPEND) != 0 || (flags & O_ACCMODE) == O_RDONLY) {
    return std::nullopt;
  }
  const off_t start = ::lseek(STDOUT_FILENO, 0, SEEK_CUR);
  // The offset must be at the end of the file: if it stood at 100 of 150 bytes, writing or cutting
  // would destroy the last 50.
  if (start < 0 || start != status.st_size) return std::nullopt;
  return PlacedStandardOutput(std::uint64_t(start));
}

void PlacedStandardOutput::write_at(std::string_view bytes, std::uint64_t offset) const {
  const int error = write_all_at(STDOUT_FILENO, start_ + offset, bytes);
  if (error != 0) naming_file(kStandardOutputName, [error] { fail_with_errno(error); });
}

void PlacedStandardOutput::cut(std::uint64_t size) const {
  // cut(0) returns the file to its size when open() looked at it.
  if (::ftruncate(STDOUT_FILENO, off_t(start_ + size)) != 0) {
    naming_file(kStandardOutputName, [] { fail_with_errno(errno); });
  }
}

// The offset is shared with other holders of the same open file, so a later command in the same
// redirection continues after this output.
void PlacedStandardOutput::seek_to_end() const {
  ::lseek(STDOUT_FILENO, 0, SEEK_END);
}

}  // namespace gux::calc
