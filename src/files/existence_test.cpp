#include "files/existence_test.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace gux {

bool existence_test(App& app, const std::string& name) {
  app.shell.file_exists = 'N';
  if (name.empty()) return false;
  std::error_code ec;
  // A directory opens for reading on this system but is not a file one could replace.
  if (std::filesystem::is_directory(name, ec)) return false;
  std::ifstream probe(name, std::ios::binary);
  if (!probe.is_open()) return false;
  app.shell.file_exists = 'Y';
  return true;
}

}  // namespace gux
