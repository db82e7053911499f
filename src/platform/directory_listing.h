// The directory listing of a file specification, matched by the program itself: the
// specification is never handed to a shell.
#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace gux {

struct DirectoryEntry {
  std::string name;
  bool is_directory = false;
  std::uintmax_t size = 0;  // 0 for directories
  std::time_t modified = 0;
};

// The entries a specification names. Backslashes count as path separators. A directory
// lists all its entries; otherwise the last path component is a name or a wildcard
// pattern (* any run, ? one character, without regard to case) matched in the directory
// before it, relative or absolute; a pattern ending in ".*" also matches names without
// a dot, so "*.*" matches every name. An empty specification lists the current
// directory. Sorted by name; a specification that matches nothing, or whose directory
// does not exist, gives an empty list. Other errors of reading the directory throw the
// mapped Failure.
std::vector<DirectoryEntry> list_directory(const std::string& specification);

// The directory whose entries list_directory(specification) shows.
std::filesystem::path listed_directory(const std::string& specification);

// True when `name` matches the wildcard `pattern` by the rules above.
bool matches_file_pattern(std::string_view pattern, std::string_view name);

}  // namespace gux
