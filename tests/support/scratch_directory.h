// A fresh, empty temporary directory that a test runs in: it becomes the current directory,
// and on the way out the previous current directory comes back and the tree is removed.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace gux::testing {

class ScratchDirectory {
 public:
  ScratchDirectory() : previous_(std::filesystem::current_path()) {
    // A short name, so that paths shown on an 80-column screen fit on one row.
    std::string name = (std::filesystem::temp_directory_path() / "gux-XXXXXX").string();
    if (::mkdtemp(name.data()) == nullptr) throw std::runtime_error("mkdtemp " + name);
    path_ = name;
    std::filesystem::current_path(path_);
  }
  ~ScratchDirectory() {
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
    // A test may have taken the write permission away.
    ::chmod(path_.c_str(), 0700);
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  // The directory's absolute path; the directory stands wherever a path is wanted.
  const std::filesystem::path& path() const { return path_; }
  operator const std::filesystem::path&() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }
  const char* c_str() const { return path_.c_str(); }
  std::string string() const { return path_.string(); }

 private:
  std::filesystem::path previous_;
  std::filesystem::path path_;
};

// A fixture whose every test runs in its own scratch directory, `dir_`.
class ScratchDir : public ::testing::Test {
 protected:
  ScratchDirectory dir_;
};

}  // namespace gux::testing
