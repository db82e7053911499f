// Saving a file's whole contents safely: through a temporary file and a rename.
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <string>

#include "platform/failure.h"
#include "platform/os_error.h"
#include "platform/os_file.h"

namespace gux {

namespace {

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
void write_stream(const std::filesystem::path& path, std::string_view bytes) {
  Descriptor fd = open_without_waiting(path.c_str(), O_WRONLY | O_TRUNC);
  if (!fd.is_open()) fail_with_errno(errno);
  if (const int error = write_all(fd.get(), bytes); error != 0) fail_with_errno(error);
  if (const int error = fd.close_now(); error != 0) fail_with_errno(error);
}

// Flushes the directory entry of a rename to disk; a directory that cannot be synced
// (some file systems refuse) leaves the rename done all the same.
void sync_directory(const std::filesystem::path& directory) {
  const Descriptor fd(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.is_open()) ::fsync(fd.get());
}

}  // namespace

void replace_file_contents(const std::filesystem::path& path, std::string_view bytes) {
  const std::filesystem::path target = final_target(path);
  const std::string name = target.filename().string();
  if (name.empty() || name == "." || name == "..") throw Failure(failure_code::kBadFileName);
  std::filesystem::path directory = target.parent_path();
  if (directory.empty()) directory = ".";

  mode_t mode = new_file_mode();
  struct stat st;
  if (::stat(target.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) return write_stream(target, bytes);
    if (S_ISREG(st.st_mode)) {
      // The rename needs only the directory's permission: ask the file's own too.
      if (!open_without_waiting(target.c_str(), O_WRONLY).is_open()) fail_with_errno(errno);
      mode = st.st_mode & 07777;
    }
  }

  // A name near the length limit is cut so that the temporary name stays within it.
  const std::string stem = name.substr(0, 200);
  std::string temporary = (directory / ("." + stem + ".tmp-XXXXXX")).string();
  Descriptor fd(::mkstemp(temporary.data()));
  if (!fd.is_open()) fail_with_errno(errno);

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
