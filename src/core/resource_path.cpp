#include "core/resource_path.h"

#include <algorithm>
#include <system_error>
#include <vector>

#include "platform/name_case.h"

namespace gux {

namespace fs = std::filesystem;

namespace {

bool is_file(const fs::path& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

fs::path absolute_or_as_is(const fs::path& path) {
  std::error_code ec;
  fs::path result = fs::absolute(path, ec);
  return ec ? path : result;
}

// `name` in `dir` under exactly that name.
std::optional<fs::path> find_exact_in(const fs::path& dir, const std::string& name) {
  const fs::path exact = dir / name;
  if (is_file(exact)) return absolute_or_as_is(exact);
  return std::nullopt;
}

// The first entry of `dir` (in name order) whose name differs from `name` only in letter
// case. This reads the whole directory.
std::optional<fs::path> find_other_case_in(const fs::path& dir, const std::string& name) {
  if (name.find('/') != std::string::npos) return std::nullopt;

  std::vector<std::string> matches;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string entry = it->path().filename().string();
    if (same_name_ignoring_case(entry, name) && is_file(it->path())) matches.push_back(entry);
  }
  if (matches.empty()) return std::nullopt;
  return absolute_or_as_is(dir / *std::min_element(matches.begin(), matches.end()));
}

// The directories searched, in order: the current one, the program's own, the data
// directory of an installation wherever it was moved (../share/gux from bin/), the
// configured one.
std::vector<fs::path> search_dirs() {
  std::vector<fs::path> dirs{"."};
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec && exe.has_parent_path()) {
    dirs.push_back(exe.parent_path());
#ifdef GUX_DATA_DIR_FROM_PROGRAM
    dirs.push_back((exe.parent_path() / GUX_DATA_DIR_FROM_PROGRAM).lexically_normal());
#endif
  }
#ifdef GUX_INSTALLED_DATA_DIR
  dirs.emplace_back(GUX_INSTALLED_DATA_DIR);
#endif
  return dirs;
}

}  // namespace

std::vector<fs::path> resource_directories() {
  std::vector<fs::path> dirs;
  for (const fs::path& dir : search_dirs()) {
    fs::path shown = absolute_or_as_is(dir).lexically_normal();
    if (!shown.has_filename() && shown.has_relative_path()) shown = shown.parent_path();
    dirs.push_back(shown);
  }
  return dirs;
}

std::optional<fs::path> find_resource(const std::string& name) {
  if (name.empty()) return std::nullopt;
  // Every directory is asked for the exact name before any is read whole: a large
  // current directory would otherwise slow every start.
  const std::vector<fs::path> dirs = search_dirs();
  for (const fs::path& dir : dirs) {
    if (std::optional<fs::path> found = find_exact_in(dir, name)) return found;
  }
  for (const fs::path& dir : dirs) {
    if (std::optional<fs::path> found = find_other_case_in(dir, name)) return found;
  }
  return std::nullopt;
}

}  // namespace gux
