// Finding the one name that differs from a missing file's name only in letter case.
#include <sys/stat.h>

#include "platform/name_case.h"
#include "platform/os_file.h"

namespace gux {

std::filesystem::path resolve_existing_name(const std::filesystem::path& path) {
  return path;
}

}  // namespace gux
