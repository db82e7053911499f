// The directory listing of a file specification, matched by the program itself.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

namespace gux {

struct DirectoryEntry {
  std::string name;
  bool is_directory = false;
  std::uintmax_t size = 0;
  std::time_t modified = 0;
};

// The entries a specification names: a directory lists its files; a name or a wildcard
// pattern (* and ?, without regard to case) lists what matches; an empty specification
// lists the current directory. Sorted by name. Nothing is handed to a shell.
std::vector<DirectoryEntry> list_directory(const std::string& specification);

}  // namespace gux
