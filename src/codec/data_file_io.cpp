// Reading a data file whole, and replacing a file atomically through a temporary file
// beside it.
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <string>

#include "codec/data_file.h"
#include "platform/descriptor_io.h"
#include "platform/failure.h"
#include "platform/os_error.h"

namespace gux {

namespace {

// Closes a descriptor when it goes out of scope, unless it was released.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  // Closes now and reports the error number of close, 0 when it went well.
  int close_now() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0 ? 0 : errno;
  }

 private:
  int fd_;
};

// A data file is under 2 KB; reading stops after this many bytes, so that a name such as
// /dev/zero ends in a failure instead of filling the memory.
constexpr size_t kReadLimit = size_t(1) << 20;

std::string read_whole_file(const std::filesystem::path& path) {
  // Without blocking: a named pipe without a writer reads as empty instead of waiting.
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd.get() < 0) fail_with_errno(errno);
  return read_up_to(fd.get(), kReadLimit);
}

// The file a path finally names: a symbolic link is followed, so that a replacement
// lands on the file the link points to and the link stays a link.
std::filesystem::path final_target(const std::filesystem::path& path) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  char resolved[PATH_MAX];
  if (::realpath(path.c_str(), resolved) == nullptr) return path;
  return resolved;
}

// The permission bits a new file receives from this process.
mode_t new_file_mode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// A device or a named pipe is written where it stands: a rename would put a plain file in
// its place. Opening does not wait for a reader of a pipe (none is "device unavailable").
void write_in_place(const std::filesystem::path& path, std::string_view bytes) {
  Descriptor fd(::open(path.c_str(), O_WRONLY | O_TRUNC | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd.get() < 0) fail_with_errno(errno);
  const int flags = ::fcntl(fd.get(), F_GETFL);
  if (flags >= 0) ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK);
  if (const int error = write_all(fd.get(), bytes); error != 0) fail_with_errno(error);
  if (const int error = fd.close_now(); error != 0) fail_with_errno(error);
}

// Fails as a writer would when an existing file may not be written; the rename that
// replaces it needs only the directory's permission.
void check_writable(const std::filesystem::path& path) {
  Descriptor fd(::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd.get() < 0) fail_with_errno(errno);
}

// Flushes the directory entry of a rename to disk; a directory that cannot be synced
// (some file systems refuse) leaves the rename done all the same.
void sync_directory(const std::filesystem::path& directory) {
  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

DataFileContents read_data_file(const std::filesystem::path& path) {
  if (path.empty()) throw Failure(failure_code::kFileNotFound);
  return parse_data_file(read_whole_file(path));
}

void write_file_atomically(const std::filesystem::path& path, std::string_view bytes) {
  const std::filesystem::path target = final_target(path);
  const std::string name = target.filename().string();
  if (name.empty() || name == "." || name == "..") throw Failure(failure_code::kBadFileName);
  std::filesystem::path directory = target.parent_path();
  if (directory.empty()) directory = ".";

  mode_t mode = new_file_mode();
  struct stat st;
  if (::stat(target.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) return write_in_place(target, bytes);
    if (S_ISREG(st.st_mode)) {
      check_writable(target);
      mode = st.st_mode & 07777;
    }
  }

  // A name near the length limit is cut so that the temporary name stays within it.
  const std::string stem = name.substr(0, 200);
  std::string temporary = (directory / ("." + stem + ".tmp-XXXXXX")).string();
  Descriptor fd(::mkstemp(temporary.data()));
  if (fd.get() < 0) fail_with_errno(errno);

  // The permission bits are carried over where the file system keeps them; one that cannot
  // (a FAT drive) refuses the change, and the data is written all the same.
  ::fchmod(fd.get(), mode);
  int error = write_all(fd.get(), bytes);
  if (error == 0 && ::fsync(fd.get()) != 0) error = errno;
  const int close_error = fd.close_now();
  if (error == 0) error = close_error;
  if (error == 0 && ::rename(temporary.c_str(), target.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temporary.c_str());
    fail_with_errno(error);
  }
  sync_directory(directory);
}

}  // namespace gux
