#include "core/resource_path.h"

namespace gux {

std::optional<std::filesystem::path> find_resource(const std::string&) { return std::nullopt; }

}  // namespace gux
