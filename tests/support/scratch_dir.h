// A fresh directory for each test of files on disk, its bytes and names, and a way to run
// a step in a child process as an ordinary user.
#pragma once

#include <grp.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>

#include "platform/failure.h"

namespace gux::testing {

namespace fs = std::filesystem;

// The uid and gid of the ordinary user a test as root becomes (nobody).
inline constexpr uid_t kOrdinaryUser = 65534;
inline constexpr gid_t kOrdinaryGroup = 65534;

// The code of the Failure that `f` throws, or 0 when it throws none.
inline int failure_code_of(const std::function<void()>& f) {
  try {
    f();
  } catch (const Failure& failure) {
    return failure.code();
  }
  return 0;
}

inline std::string read_bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void write_bytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

inline std::set<std::string> names_in(const fs::path& directory) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(directory)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

inline struct stat stat_of(const fs::path& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st;
}

// Runs `step` in a child process (so a lowered limit or a changed user stays there) and
// returns what it returns. With `as_ordinary_user`, a test run as root drops to nobody
// first, without root's groups; 100 tells that this failed, -1 that the child did not end.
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

class ScratchDir : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string name = (fs::temp_directory_path() / "gux-os-file-XXXXXX").string();
    ASSERT_NE(::mkdtemp(name.data()), nullptr);
    dir_ = name;
  }
  void TearDown() override {
    // A test may have taken the write permission away.
    ::chmod(dir_.c_str(), 0700);
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }

  fs::path dir_;
};

}  // namespace gux::testing
