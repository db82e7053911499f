// One scratch directory for the whole run of a harness that needs files: in memory when
// /dev/shm is there (files are written for nearly every input), removed at exit.
#pragma once

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace gux::fuzz {

inline const std::filesystem::path& scratch_directory() {
  static const std::filesystem::path dir = [] {
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                           ? std::filesystem::path("/dev/shm")
                                           : std::filesystem::temp_directory_path();
    std::string name = (base / "gux-fuzz-XXXXXX").string();
    if (::mkdtemp(name.data()) == nullptr) throw std::runtime_error("mkdtemp " + name);
    static std::string to_remove;
    to_remove = name;
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(to_remove, ignored);
    });
    return std::filesystem::path(name);
  }();
  return dir;
}

// Empties the scratch directory, leaving the directory itself.
inline void empty_scratch_directory() {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(scratch_directory(), ec)) {
    std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(entry.path(), ec);
  }
}

}  // namespace gux::fuzz
