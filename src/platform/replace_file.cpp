// Saving a file's whole contents safely: through a temporary file and a rename where that
// keeps the file what it was, in place where it would not (the rule is in os_file.h).
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <optional>
#include <string>
#include <utility>

#include "platform/failure.h"
#include "platform/file_replacement.h"
#include "platform/os_error.h"
#include "platform/os_file.h"

namespace gux {

namespace {

// The most symbolic links followed in a row, as the system itself follows.
constexpr int kMostLinks = 40;

// The file a path finally names: symbolic links are followed (a link to nothing too, to
// the name it gives), so that a replacement lands on the file the link points to and the
// link stays a link. A link to a pipe, a socket or a device is not: the names of
// /dev/stdout and /dev/fd/N lead to "pipe:[N]", which no path names, and such a file is
// written where it stands all the same.
std::filesystem::path final_target(const std::filesystem::path& path) {
  std::filesystem::path current = path;
  for (int links = 0; links < kMostLinks; ++links) {
    struct stat st;
    if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return current;
    struct stat target;
    if (::stat(current.c_str(), &target) == 0 && !S_ISREG(target.st_mode) &&
        !S_ISDIR(target.st_mode)) {
      return current;
    }
    char text[PATH_MAX];
    const ssize_t n = ::readlink(current.c_str(), text, sizeof text);
    if (n < 0 || std::size_t(n) >= sizeof text) return current;
    const std::filesystem::path next(std::string(text, std::size_t(n)));
    current = next.is_absolute() ? next : current.parent_path() / next;
  }
  fail_with_errno(ELOOP);
}

// The permission bits a new file receives from this process.
mode_t new_file_mode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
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

// Flushes the directory entry of a rename to disk; a directory that cannot be synced
// (some file systems refuse) leaves the rename done all the same.
void sync_directory(const std::filesystem::path& directory) {
  const Descriptor fd(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.is_open()) ::fsync(fd.get());
}

// Closes a directory stream when it goes out of scope.
struct DirectoryStream {
  explicit DirectoryStream(const std::filesystem::path& path) : dir(::opendir(path.c_str())) {}
  DirectoryStream(const DirectoryStream&) = delete;
  DirectoryStream& operator=(const DirectoryStream&) = delete;
  ~DirectoryStream() {
    if (dir != nullptr) ::closedir(dir);
  }
  DIR* dir;
};

// The process id in a temporary file's name after its stem ("PID-XXXXXX"), 0 when the
// rest of the name is not of that form.
pid_t maker_of(std::string_view rest) {
  const std::size_t dash = rest.find('-');
  if (dash == 0 || dash == std::string_view::npos || rest.size() - dash != 7) return 0;
  pid_t pid = 0;
  for (const char c : rest.substr(0, dash)) {
    if (c < '0' || c > '9' || pid > 99999999) return 0;
    pid = pid * 10 + (c - '0');
  }
  return pid;
}

// Removes the temporary files of this name that a process left when it was ended before
// it could (kill -9 during a save): those whose maker is gone.
void remove_left_temporaries(const std::filesystem::path& directory, const std::string& stem) {
  const DirectoryStream scan(directory);
  if (scan.dir == nullptr) return;
  while (const dirent* entry = ::readdir(scan.dir)) {
    const std::string_view name = entry->d_name;
    if (!name.starts_with(stem)) continue;
    const pid_t maker = maker_of(name.substr(stem.size()));
    if (maker > 0 && ::kill(maker, 0) != 0 && errno == ESRCH) {
      ::unlinkat(::dirfd(scan.dir), entry->d_name, 0);
    }
  }
}

}  // namespace

// A temporary file beside the target, removed again unless it was renamed. Its name holds
// the id of the process that made it, so that one left behind can be told from one in use.
class FileReplacement::Temporary {
 public:
  Temporary(const std::filesystem::path& directory, const std::string& name) {
    // A name near the length limit is cut so that the temporary name stays within it.
    const std::string stem = "." + name.substr(0, 200) + ".tmp-";
    remove_left_temporaries(directory, stem);
    path_ = (directory / (stem + std::to_string(::getpid()) + "-XXXXXX")).string();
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

  // Gives the file the owner and group of `old`; false when the system refuses.
  bool take_owner_of(const struct stat& old) {
    struct stat st;
    if (::fstat(fd_.get(), &st) == 0 && st.st_uid == old.st_uid && st.st_gid == old.st_gid) {
      return true;
    }
    return ::fchown(fd_.get(), old.st_uid, old.st_gid) == 0;
  }

  // Adds the bytes at the file's end; the errno of a failed write, 0 when all went out.
  int write(std::string_view bytes) { return write_all(fd_.get(), bytes); }

  // Flushes what was written to disk and renames the file over `target`; the errno of
  // what failed, 0 when it was renamed.
  int rename_over(const std::filesystem::path& target, mode_t mode) {
    // The permission bits are carried over where the file system keeps them; one that
    // cannot (a FAT drive) refuses the change, and the data is written all the same. After
    // the owner: a change of owner clears the set-user-ID bit.
    ::fchmod(fd_.get(), mode);
    int error = ::fsync(fd_.get()) != 0 ? errno : 0;
    const int close_error = fd_.close_now();
    if (error == 0) error = close_error;
    if (error == 0 && ::rename(path_.c_str(), target.c_str()) != 0) error = errno;
    renamed_ = error == 0;
    return error;
  }

 private:
  std::string path_;
  Descriptor fd_;
  int error_ = 0;
  bool renamed_ = false;
};

FileReplacement::FileReplacement(const std::filesystem::path& path, PrintWait* wait) : wait_(wait) {
  if (path.empty()) fail_with_errno(ENOENT);
  target_ = final_target(path);
  const std::string name = target_.filename().string();
  if (name.empty() || name == "." || name == "..") throw Failure(failure_code::kBadFileName);
  directory_ = target_.parent_path();
  if (directory_.empty()) directory_ = ".";

  if (::stat(target_.c_str(), &old_) != 0) {
    if (errno != ENOENT) fail_with_errno(errno);
    // A new file appears whole or not at all.
    how_ = How::kNewFile;
    temporary_ = std::make_unique<Temporary>(directory_, name);
    if (!temporary_->made()) fail_with_errno(temporary_->error());
    return;
  }
  if (S_ISDIR(old_.st_mode)) fail_with_errno(EISDIR);
  if (!S_ISREG(old_.st_mode)) {
    // A device or a named pipe is written where it stands: a rename would put a plain file
    // in its place. Opening does not wait for a reader of a pipe (none is "device
    // unavailable"), and writing never blocks.
    how_ = How::kStream;
    file_ = Descriptor(::open(target_.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!file_.is_open()) fail_with_errno(errno);
    return;
  }

  // A plain file that exists. The rename needs only the directory's permission: ask the
  // file's own too, and keep the file open for writing it in place, for reading as well
  // where the user may (to put its old bytes back if that write fails).
  how_ = How::kInPlace;
  file_ = open_without_waiting(target_.c_str(), O_RDWR);
  if (!file_.is_open() && (errno == EACCES || errno == EPERM)) {
    readable_ = false;
    file_ = open_without_waiting(target_.c_str(), O_WRONLY);
  }
  if (!file_.is_open() || ::fstat(file_.get(), &old_) != 0) fail_with_errno(errno);
  if (old_.st_nlink > 1) return;

  auto temporary = std::make_unique<Temporary>(directory_, name);
  if (!temporary->made()) {
    // The directory may not be written: the file itself may.
    if (temporary->error() == EACCES || temporary->error() == EPERM) return;
    fail_with_errno(temporary->error());
  }
  if (!temporary->take_owner_of(old_)) return;
  temporary_ = std::move(temporary);
  how_ = How::kRename;
}

FileReplacement::~FileReplacement() {
  if (how_ == How::kInPlace && file_.is_open() && old_bytes_) restore(file_.get(), *old_bytes_);
}

void FileReplacement::write(std::string_view bytes) {
  if (failure_) throw *failure_;
  switch (how_) {
    case How::kStream:
      // A failed write to a stream loses its bytes, and the next write goes on.
      if (const int error = write_without_blocking(file_.get(), bytes, wait_); error != 0) {
        fail_with_errno(error);
      }
      return;
    case How::kNewFile:
    case How::kRename:
      if (const int error = temporary_->write(bytes); error != 0) {
        fail(Failure(failure_code_for_errno(error), FailureNote::kNone, error));
      }
      return;
    case How::kInPlace:
      return write_in_place(bytes);
  }
}

void FileReplacement::commit() {
  if (failure_) throw *failure_;
  switch (how_) {
    case How::kStream:
      if (const int error = file_.close_now(); error != 0) fail_with_errno(error);
      return;
    case How::kNewFile:
    case How::kRename: {
      const mode_t mode = how_ == How::kNewFile ? new_file_mode() : old_.st_mode & 07777;
      if (const int error = temporary_->rename_over(target_, mode); error != 0) {
        fail(Failure(failure_code_for_errno(error), FailureNote::kNone, error));
      }
      return sync_directory(directory_);
    }
    case How::kInPlace:
      return commit_in_place();
  }
}

void FileReplacement::commit(std::string_view bytes) {
  write(bytes);
  commit();
}

void FileReplacement::fail(const Failure& failure) {
  failure_ = failure;
  temporary_.reset();
  file_.close_now();
  throw failure;
}

// A plain file written in place, where it stands. Its old bytes are read before the first
// byte changes where the file could be opened for reading, so that a write failing part-way
// can put them back; the new bytes go from the start as they come, and only commit cuts the
// file to the new length. A failure once the writing has begun gives back the old contents,
// and says so when even that failed (or the old bytes could not be read to begin with).
void FileReplacement::keep_old_bytes() {
  if (std::exchange(began_, true) || !readable_) return;
  try {
    struct stat st;
    if (::fstat(file_.get(), &st) != 0) fail_with_errno(errno);
    old_bytes_ = read_at(file_.get(), 0, std::size_t(st.st_size));
    if (old_bytes_->size() != std::size_t(st.st_size)) fail_with_errno(EIO);  // changed meanwhile
  } catch (const Failure& failure) {
    fail(failure);
  }
}

void FileReplacement::write_in_place(std::string_view bytes) {
  keep_old_bytes();
  if (const int error = write_all_at(file_.get(), written_, bytes); error != 0) {
    fail_in_place(error);
  }
  written_ += bytes.size();
}

void FileReplacement::commit_in_place() {
  keep_old_bytes();
  const int fd = file_.get();
  struct stat st;
  int error = ::fstat(fd, &st) != 0 ? errno : 0;
  if (error == 0 && std::uint64_t(st.st_size) > written_ && ::ftruncate(fd, off_t(written_)) != 0) {
    error = errno;
  }
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  if (error != 0) fail_in_place(error);
  if (const int close_error = file_.close_now(); close_error != 0) {
    fail(Failure(failure_code_for_errno(close_error), FailureNote::kNone, close_error));
  }
}

void FileReplacement::fail_in_place(int error) {
  const bool restored = old_bytes_ && restore(file_.get(), *old_bytes_);
  fail(Failure(failure_code_for_errno(error),
               restored ? FailureNote::kNone : FailureNote::kFileNotRestored, error));
}

void replace_file_contents(const std::filesystem::path& path, std::string_view bytes,
                           PrintWait* wait) {
  FileReplacement(path, wait).commit(bytes);
}

}  // namespace gux
