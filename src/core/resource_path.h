// Where the language and help files are found: the current directory first, then the
// directory of the running program, then the data directory beside the program's bin/
// (share/gux), then the data directory of the configured installation. The exact name is
// looked for in all of them before a name that differs only in letter case (users may have
// gux.en) is looked for in the same order.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace gux {

// The path of resource `name`, or nothing when none of these directories has it.
std::optional<std::filesystem::path> find_resource(const std::string& name);

// The directories find_resource looks in, in its order, each as an absolute path (for a
// message that says where a resource was looked for).
std::vector<std::filesystem::path> resource_directories();

}  // namespace gux
