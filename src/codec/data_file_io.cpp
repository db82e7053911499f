// Reading a data file from disk.
#include "codec/data_file.h"
#include "platform/failure.h"
#include "platform/os_file.h"

namespace gux {

namespace {
// A data file is under 2 KB; reading stops after this many bytes, so that a name such as
// /dev/zero ends in a failure instead of filling the memory.
constexpr std::size_t kReadLimit = std::size_t(1) << 20;
}  // namespace

DataFileContents read_data_file(const std::filesystem::path& path, int values) {
  if (path.empty()) throw Failure(failure_code::kFileNotFound);
  // A name written for a system that ignored letter case finds its file here too.
  return parse_data_file(read_file_up_to(resolve_existing_name(path), kReadLimit), values);
}

}  // namespace gux
