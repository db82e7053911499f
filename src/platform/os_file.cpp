// Files written from the start, files read whole, and the test of whether one exists.
#include "platform/os_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <utility>

#include "platform/failure.h"
#include "platform/os_error.h"

namespace gux {

namespace {
// Gathered writes go out when this many bytes are waiting.
constexpr std::size_t kBlock = 8192;
}  // namespace

OutputFile::OutputFile(const std::filesystem::path& path, Mode mode, PrintWait* wait) {
  if (mode == Mode::kReplace) {
    replacement_ = std::make_unique<FileReplacement>(path, wait);
    return;
  }
  appended_ = open_without_waiting(path.c_str(), O_WRONLY | O_CREAT | O_APPEND);
  if (!appended_.is_open()) fail_with_errno(errno);
}

OutputFile::~OutputFile() {
  try {
    finish();
  } catch (const Failure&) {
    // Nowhere to report it: the caller did not close.
  }
}

void OutputFile::write(std::string_view bytes) {
  if (closed_) fail_with_errno(EBADF);
  pending_.append(bytes);
  if (pending_.size() >= kBlock) flush();
}

void OutputFile::flush() {
  const std::string bytes = std::exchange(pending_, {});
  // Bytes that failed are dropped, as a failed write loses them: the next write to a
  // stream goes on (a replaced plain file fails again, its old contents kept).
  if (replacement_) return replacement_->write(bytes);
  if (const int error = write_all(appended_.get(), bytes); error != 0) fail_with_errno(error);
}

void OutputFile::finish() {
  if (std::exchange(closed_, true)) return;
  if (replacement_) {
    const std::string bytes = std::exchange(pending_, {});
    const std::unique_ptr<FileReplacement> replacement = std::move(replacement_);
    return replacement->commit(bytes);
  }
  const int write_error = write_all(appended_.get(), pending_);
  pending_.clear();
  const int close_error = appended_.close_now();
  if (write_error != 0) fail_with_errno(write_error);
  if (close_error != 0) fail_with_errno(close_error);
}

void OutputFile::close() {
  finish();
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

bool is_symbolic_link(const std::filesystem::path& path) {
  struct stat st;
  return !path.empty() && ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

}  // namespace gux
