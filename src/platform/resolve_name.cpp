// Finding the names that differ from a file's name only in letter case.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <string>

#include "platform/name_case.h"
#include "platform/os_file.h"

namespace gux {

namespace {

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

}  // namespace

std::filesystem::path resolve_existing_name(const std::filesystem::path& path) {
  struct stat st;
  // Anything under the exact name, or any other reason it cannot be looked at, decides.
  if (path.empty() || ::lstat(path.c_str(), &st) == 0 || errno != ENOENT) return path;
  const std::string name = path.filename().string();
  if (name.empty() || name == "." || name == "..") return path;
  const std::filesystem::path parent = path.parent_path();

  DirectoryStream scan(parent.empty() ? std::filesystem::path(".") : parent);
  if (scan.dir == nullptr) return path;
  std::string found;
  int candidates = 0;
  while (const dirent* entry = ::readdir(scan.dir)) {
    if (!same_name_ignoring_case(entry->d_name, name)) continue;
    // A link counts as what it names; a directory, or a link to nothing, is no file to read.
    if (::fstatat(::dirfd(scan.dir), entry->d_name, &st, 0) != 0 || S_ISDIR(st.st_mode)) {
      continue;
    }
    found = entry->d_name;
    if (++candidates > 1) return path;
  }
  return candidates == 1 ? parent / found : path;
}

bool other_case_exists(const std::filesystem::path& path) {
  const std::string name = path.filename().string();
  if (name.empty() || name == "." || name == "..") return false;
  const std::filesystem::path parent = path.parent_path();
  DirectoryStream scan(parent.empty() ? std::filesystem::path(".") : parent);
  if (scan.dir == nullptr) return false;
  while (const dirent* entry = ::readdir(scan.dir)) {
    if (entry->d_name != name && same_name_ignoring_case(entry->d_name, name)) return true;
  }
  return false;
}

}  // namespace gux
