/*
 * Splits a specification into a directory and a pattern, reads that directory and keeps the
 * entries whose names match, sorted without regard to ASCII case. listed_directory uses the same
 * split, so both functions mean the same place. Names are matched before they are described, so
 * only the kept entries are looked up for size and time.
 */
#include "platform/directory_listing.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "platform/os_error.h"

namespace gux {

namespace {

namespace fs = std::filesystem;

char lower(char c) {
  return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

// Plain wildcard matching: '*' any run of characters, '?' exactly one.
bool wildcard_match(std::string_view pattern, std::string_view name) {
  // star holds the place of the latest '*' and resume the place in the name where its run ends for
  // now. On a mismatch the run grows by one character and matching restarts just after the star.
  // With "*ab" and "aab", 'b' fails against the second 'a', so the star takes the first 'a' and
  // "ab" then fits.
  std::size_t p = 0, n = 0;
  std::size_t star = std::string_view::npos, resume = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || lower(pattern[p]) == lower(name[n]))) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = n;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

bool is_directory_path(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Where to look and what to match there.
struct Search {
  std::string directory;
  std::string pattern;  // empty: every entry
};

Search parse_specification(std::string spec) {
  std::replace(spec.begin(), spec.end(), '\\', '/');
  if (spec.empty()) return {".", ""};
  // Tested before the split: "a/b" lists the contents of b when that is a directory, and otherwise
  // looks for the name b inside a.
  if (is_directory_path(spec)) return {spec, ""};
  std::size_t slash = spec.rfind('/');
  if (slash == std::string::npos) return {".", spec};
  // A slash in first place leaves nothing before it, so the root is named outright: "/x*" searches
  // "/".
  std::string directory = slash == 0 ? "/" : spec.substr(0, slash);
  return {directory, spec.substr(slash + 1)};
}

DirectoryEntry describe(const fs::path& path) {
  DirectoryEntry entry;
  entry.name = path.filename().string();
  struct stat st {};
  // A dangling symbolic link is still listed, described by the link itself.
  if (::stat(path.c_str(), &st) != 0 && ::lstat(path.c_str(), &st) != 0) return entry;
  entry.is_directory = S_ISDIR(st.st_mode);
  entry.size = entry.is_directory ? 0 : std::uintmax_t(st.st_size);
  entry.modified = st.st_mtime;
  return entry;
}

bool by_name(const DirectoryEntry& a, const DirectoryEntry& b) {
  auto folded = [](const std::string& s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), lower);
    return out;
  };
  std::string fa = folded(a.name), fb = folded(b.name);
  // Names that differ only in case fall back to byte order, which keeps the result independent of
  // the order the directory gives.
  return fa != fb ? fa < fb : a.name < b.name;
}

}  // namespace

bool matches_file_pattern(std::string_view pattern, std::string_view name) {
  if (wildcard_match(pattern, name)) return true;
  // "road1.*" also names "road1", as "*.*" names every file.
  if (pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*" &&
      name.find('.') == std::string_view::npos)
    return wildcard_match(pattern.substr(0, pattern.size() - 2), name);
  return false;
}

std::filesystem::path listed_directory(const std::string& specification) {
  return parse_specification(specification).directory;
}

std::vector<DirectoryEntry> list_directory(const std::string& specification) {
  const Search search = parse_specification(specification);
  std::vector<DirectoryEntry> entries;
  std::error_code ec;
  fs::directory_iterator it(search.directory, ec);
  if (ec) {
    if (ec.value() == ENOENT || ec.value() == ENOTDIR) return entries;
    fail_reading_with_errno(ec.value());
  }
  // A failed increment turns the iterator into the end iterator, so the loop stops and the check
  // after it sees the error.
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (search.pattern.empty() || matches_file_pattern(search.pattern, name))
      entries.push_back(describe(it->path()));
  }
  if (ec) fail_reading_with_errno(ec.value());
  std::sort(entries.begin(), entries.end(), by_name);
  return entries;
}

}  // namespace gux
