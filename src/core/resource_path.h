// Where the language and help files are found: the current directory first, then the
// directory of the running program, then the installed data directory. In each, the exact
// name wins over a name that differs only in letter case (users may have gux.en).
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace gux {

// The path of resource `name`, or nothing when none of these directories has it.
std::optional<std::filesystem::path> find_resource(const std::string& name);

}  // namespace gux
