// Saving a file's whole contents safely: through a temporary file and a rename where that
// keeps the file what it was, in place where it would not (the rule is in os_file.h).
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <optional>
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

// Writes `old` back over what a failed write in place left: the old bytes from the start,
// the old length, then to disk. True when the file reads as it was afterwards: a write cut
// short again (a file-size limit) may have put back all the bytes that had changed.
bool restore(int fd, const std::string& old) {
  write_all_at(fd, 0, old);
  if (::ftruncate(fd, off_t(old.size())) != 0 || ::fsync(fd) != 0) return false;
  try {
    return read_at(fd, 0, old.size() + 1) == old;
  } catch (const Failure&) {
    return false;
  }
}

// Writes a plain file over its old contents, where it stands. `fd` is open for writing,
// and for reading too when `readable`: the old bytes are read first (data files are small),
// so that a write failing part-way can put them back. The room for longer contents is
// reserved first (a full disk then fails before a byte is overwritten; a file system that
// cannot reserve just goes on), the bytes go from the start, and only then is the file cut
// to the new length. A failure once the writing has begun gives back the old contents, and
// says so when even that failed (or the old bytes could not be read to begin with).
void write_in_place(Descriptor& fd, bool readable, std::string_view bytes) {
  struct stat st;
  if (::fstat(fd.get(), &st) != 0) fail_with_errno(errno);
  const off_t old_size = st.st_size;
  const off_t new_size = off_t(bytes.size());
  std::optional<std::string> old;
  if (readable) {
    old = read_at(fd.get(), 0, std::size_t(old_size));
    if (old->size() != std::size_t(old_size)) fail_with_errno(EIO);  // changed meanwhile
  }
  if (new_size > old_size && ::fallocate(fd.get(), 0, 0, new_size) != 0 && errno != EOPNOTSUPP &&
      errno != ENOSYS) {
    const int error = errno;
    ::ftruncate(fd.get(), old_size);  // a reservation cut short may have grown the file
    fail_with_errno(error);
  }
  int error = write_all_at(fd.get(), 0, bytes);
  if (error == 0 && new_size < old_size && ::ftruncate(fd.get(), new_size) != 0) error = errno;
  if (error == 0 && ::fsync(fd.get()) != 0) error = errno;
  if (error != 0) {
    const bool restored = old && restore(fd.get(), *old);
    fd.close_now();
    throw Failure(failure_code_for_errno(error),
                  restored ? FailureNote::kNone : FailureNote::kFileNotRestored);
  }
  if (const int close_error = fd.close_now(); close_error != 0) fail_with_errno(close_error);
}

// Flushes the directory entry of a rename to disk; a directory that cannot be synced
// (some file systems refuse) leaves the rename done all the same.
void sync_directory(const std::filesystem::path& directory) {
  const Descriptor fd(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.is_open()) ::fsync(fd.get());
}

// A temporary file beside the target, removed again unless it was renamed.
class Temporary {
 public:
  Temporary(const std::filesystem::path& directory, const std::string& name) {
    // A name near the length limit is cut so that the temporary name stays within it.
    path_ = (directory / ("." + name.substr(0, 200) + ".tmp-XXXXXX")).string();
    fd_ = Descriptor(::mkstemp(path_.data()));
    if (!fd_.is_open()) error_ = errno;
  }
  Temporary(const Temporary&) = delete;
  Temporary& operator=(const Temporary&) = delete;
  ~Temporary() {
    fd_.close_now();
    if (!renamed_) ::unlink(path_.c_str());
  }

  bool made() const { return fd_.is_open(); }
  // Why it could not be made: the errno of mkstemp.
  int error() const { return error_; }
  int fd() const { return fd_.get(); }

  // Gives the file the owner and group of `old`; false when the system refuses.
  bool take_owner_of(const struct stat& old) {
    struct stat st;
    if (::fstat(fd_.get(), &st) == 0 && st.st_uid == old.st_uid && st.st_gid == old.st_gid) {
      return true;
    }
    return ::fchown(fd_.get(), old.st_uid, old.st_gid) == 0;
  }

  // Writes the bytes, flushes them to disk and renames the file over `target`.
  void replace(const std::filesystem::path& target, mode_t mode, std::string_view bytes) {
    // The permission bits are carried over where the file system keeps them; one that
    // cannot (a FAT drive) refuses the change, and the data is written all the same. After
    // the owner: a change of owner clears the set-user-ID bit.
    ::fchmod(fd_.get(), mode);
    int error = write_all(fd_.get(), bytes);
    if (error == 0 && ::fsync(fd_.get()) != 0) error = errno;
    const int close_error = fd_.close_now();
    if (error == 0) error = close_error;
    if (error == 0 && ::rename(path_.c_str(), target.c_str()) != 0) error = errno;
    if (error != 0) fail_with_errno(error);
    renamed_ = true;
  }

 private:
  std::string path_;
  Descriptor fd_;
  int error_ = 0;
  bool renamed_ = false;
};

}  // namespace

void replace_file_contents(const std::filesystem::path& path, std::string_view bytes) {
  const std::filesystem::path target = final_target(path);
  const std::string name = target.filename().string();
  if (name.empty() || name == "." || name == "..") throw Failure(failure_code::kBadFileName);
  std::filesystem::path directory = target.parent_path();
  if (directory.empty()) directory = ".";

  struct stat st;
  const bool exists = ::stat(target.c_str(), &st) == 0;
  if (exists && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) return write_stream(target, bytes);

  if (!exists || S_ISDIR(st.st_mode)) {
    // A new file appears whole or not at all (over a directory the rename fails).
    Temporary temporary(directory, name);
    if (!temporary.made()) fail_with_errno(temporary.error());
    temporary.replace(target, new_file_mode(), bytes);
    return sync_directory(directory);
  }

  // A plain file that exists. The rename needs only the directory's permission: ask the
  // file's own too, and keep the file open for writing it in place, for reading as well
  // where the user may (to put its old bytes back if that write fails).
  bool readable = true;
  Descriptor file = open_without_waiting(target.c_str(), O_RDWR);
  if (!file.is_open() && (errno == EACCES || errno == EPERM)) {
    readable = false;
    file = open_without_waiting(target.c_str(), O_WRONLY);
  }
  if (!file.is_open() || ::fstat(file.get(), &st) != 0) fail_with_errno(errno);
  if (st.st_nlink > 1) return write_in_place(file, readable, bytes);

  Temporary temporary(directory, name);
  if (!temporary.made()) {
    // The directory may not be written: the file itself may.
    if (temporary.error() == EACCES || temporary.error() == EPERM) {
      return write_in_place(file, readable, bytes);
    }
    fail_with_errno(temporary.error());
  }
  if (!temporary.take_owner_of(st)) return write_in_place(file, readable, bytes);
  temporary.replace(target, st.st_mode & 07777, bytes);
  sync_directory(directory);
}

}  // namespace gux
