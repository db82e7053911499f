/*
 * Wraps a C stream so that each failed call ends in fail_now or fail_with_errno; errno is zeroed
 * before a call so that an old value is not reported as its cause.
 */
#include "core/file_sink.h"

#include <cerrno>

#include "platform/os_error.h"

namespace gux {

namespace {
// The error of a call that failed; EIO when the library left none.
[[noreturn]] void fail_now() {
  fail_with_errno(errno != 0 ? errno : EIO);
}
}  // namespace

FileSink::FileSink(const std::filesystem::path& path) {
  errno = 0;
  file_ = std::fopen(path.c_str(), "wb");
  if (file_ == nullptr) fail_now();
}

FileSink::~FileSink() {
  if (file_ != nullptr) std::fclose(file_);
}

void FileSink::write(std::string_view bytes) {
  if (file_ == nullptr) fail_with_errno(EBADF);
  errno = 0;
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) fail_now();
}

void FileSink::close() {
  if (file_ == nullptr) return;
  std::FILE* file = file_;
  // Cleared before anything can fail, so the destructor does not close the stream a second time.
  file_ = nullptr;
  errno = 0;
  const bool flushed = std::fflush(file) == 0;
  // Saved here because fclose may overwrite errno.
  const int flush_error = errno;
  const bool closed = std::fclose(file) == 0;
  if (!flushed) fail_with_errno(flush_error != 0 ? flush_error : EIO);
  if (!closed) fail_now();
}

}  // namespace gux
