// Where the language and help files are found: the current directory first, then the
// resources shipped with the program.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace gux {

// The path of resource `name`, or nothing when neither place has it.
std::optional<std::filesystem::path> find_resource(const std::string& name);

}  // namespace gux
