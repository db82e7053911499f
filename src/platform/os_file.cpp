// Files written from the start, files read whole, and the test of whether one exists.
#include "platform/os_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#include "platform/os_error.h"

namespace gux {

namespace {
// Gathered writes go out when this many bytes are waiting.
constexpr std::size_t kBlock = 8192;
}  // namespace

OutputFile::OutputFile(const std::filesystem::path& path, Mode mode) {
  const int how = mode == Mode::kAppend ? O_APPEND : O_TRUNC;
  fd_ = open_without_waiting(path.c_str(), O_WRONLY | O_CREAT | how);
  if (!fd_.is_open()) fail_with_errno(errno);
}

OutputFile::~OutputFile() {
  if (fd_.is_open()) write_all(fd_.get(), pending_);
}

void OutputFile::write(std::string_view bytes) {
  if (!fd_.is_open()) fail_with_errno(EBADF);
  pending_.append(bytes);
  if (pending_.size() >= kBlock) flush();
}

void OutputFile::flush() {
  const int error = write_all(fd_.get(), pending_);
  // Bytes that failed are dropped, as a failed write loses them: the next write goes on.
  pending_.clear();
  if (error != 0) fail_with_errno(error);
}

void OutputFile::close() {
  if (!fd_.is_open()) return;
  const int write_error = write_all(fd_.get(), pending_);
  pending_.clear();
  const int close_error = fd_.close_now();
  if (write_error != 0) fail_with_errno(write_error);
  if (close_error != 0) fail_with_errno(close_error);
}

std::string read_file_up_to(const std::filesystem::path& path, std::size_t limit) {
  const Descriptor fd = open_without_waiting(path.c_str(), O_RDONLY);
  if (!fd.is_open()) fail_reading_with_errno(errno);
  return read_up_to(fd.get(), limit);
}

bool file_exists(const std::filesystem::path& path) {
  struct stat st;
  // Only the name is looked at, never the contents: no permission is needed beyond the
  // directories', and a named pipe answers at once. A directory is not a file to replace.
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

}  // namespace gux
