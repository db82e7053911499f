// Files as the tests see them: their exact bytes, the names a directory holds, their
// status, and steps run in a child process, where a lowered limit or another user stays.
#pragma once

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>

#include "support/failure_code.h"

namespace gux::testing {

// The uid and gid of the ordinary user a test run as root becomes (nobody).
inline constexpr uid_t kOrdinaryUser = 65534;
inline constexpr gid_t kOrdinaryGroup = 65534;

// The whole file; empty when it cannot be read.
inline std::string read_bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void write_bytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

inline std::set<std::string> names_in(const std::filesystem::path& directory = ".") {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

inline struct stat stat_of(const std::filesystem::path& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st;
}

// Runs `step` in a child process and returns what it returns. With `as_ordinary_user`, a
// test run as root drops to nobody first, without root's groups; 100 tells that this
// failed, -1 that the child did not end normally.
inline int run_in_child(const std::function<int()>& step, bool as_ordinary_user) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (as_ordinary_user && ::geteuid() == 0 &&
        (::setgroups(0, nullptr) != 0 || ::setgid(kOrdinaryGroup) != 0 ||
         ::setuid(kOrdinaryUser) != 0)) {
      ::_exit(100);
    }
    ::_exit(step());
  }
  int status = 0;
  if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// The failure code that `step` throws in a child process, 0 for none.
inline int failure_code_in_child(const std::function<void()>& step, bool as_ordinary_user) {
  return run_in_child([&] { return failure_code_of(step); }, as_ordinary_user);
}

}  // namespace gux::testing
