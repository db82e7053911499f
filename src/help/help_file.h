// The help file, open while one topic viewer runs: 80-byte records, 20 to a page.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "help/help_topics.h"

namespace gux::help {

// Where the help file is, or nothing when there is none.
using HelpFileLocator = std::function<std::optional<std::filesystem::path>()>;

// gux.hlp, looked up as the language file is (core/resource_path.h).
std::optional<std::filesystem::path> find_help_file();

// The directories find_help_file looks in, in order, as absolute paths.
std::vector<std::filesystem::path> help_file_directories();

class HelpFile {
 public:
  // Opens the file at `path` for reading. No path, or a file that has gone, gives a help
  // file without records. Any other failure to open it is thrown as its Failure.
  explicit HelpFile(const std::optional<std::filesystem::path>& path);
  ~HelpFile();
  HelpFile(const HelpFile&) = delete;
  HelpFile& operator=(const HelpFile&) = delete;

  // The 20 records of page `page` (from 1), each 80 bytes; a record the file does not
  // hold, wholly or in part, is filled up with blanks. A read failure is thrown.
  std::array<std::string, kRowsPerPage> page(int page) const;
  // False when there was no file to open.
  bool found() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace gux::help
