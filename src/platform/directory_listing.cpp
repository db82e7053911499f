#include "platform/directory_listing.h"

namespace gux {

std::vector<DirectoryEntry> list_directory(const std::string&) { return {}; }

}  // namespace gux
