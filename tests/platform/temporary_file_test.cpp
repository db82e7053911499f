/*
 * Points the process-wide TMPDIR at a scratch directory, at nothing and at unusable paths, and
 * checks where temporary files then go. The folder lookup is tested alone first, then through
 * files really created, then through the failure raised when creation is impossible.
 */
#include "platform/temporary_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/failure.h"
#include "support/scratch_directory.h"

namespace gux {
namespace {

namespace fs = std::filesystem;

// TMPDIR as a case sets it, put back afterwards.
class TemporaryFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    // Copied into a string, since a later setenv may invalidate the pointer getenv returned.
    if (const char* old = std::getenv("TMPDIR")) old_ = old;
  }
  void TearDown() override {
    if (old_) {
      ::setenv("TMPDIR", old_->c_str(), 1);
    } else {
      ::unsetenv("TMPDIR");
    }
  }
  // Empty when TMPDIR was unset, which differs from set to "": teardown then unsets it.
  std::optional<std::string> old_;
  testing::ScratchDirectory dir_;
};

TEST_F(TemporaryFolder, IsTmpdirOrTmpWhenItNamesNone) {
  ::setenv("TMPDIR", dir_.c_str(), 1);
  EXPECT_EQ(temporary_folder(), dir_.path().string());
  ::setenv("TMPDIR", "", 1);
  EXPECT_EQ(temporary_folder(), "/tmp");
  ::unsetenv("TMPDIR");
  EXPECT_EQ(temporary_folder(), "/tmp");
}

TEST_F(TemporaryFolder, MakesANewFileOfItsOwnThere) {
  ::setenv("TMPDIR", dir_.c_str(), 1);
  const TemporaryFile a = make_temporary_file("gux-spool");
  const TemporaryFile b = make_temporary_file("gux-spool");
  EXPECT_NE(a.path, b.path);
  for (const TemporaryFile& file : {a, b}) {
    EXPECT_EQ(fs::path(file.path).parent_path(), dir_.path());
    EXPECT_TRUE(fs::path(file.path).filename().string().starts_with("gux-spool-"));
    EXPECT_EQ(::write(file.fd, "ab", 2), 2);
    // The size read by path matches the two bytes written through the descriptor, so both refer to
    // one file.
    EXPECT_EQ(fs::file_size(file.path), 2u);
    ::close(file.fd);
  }
}

// The folder is what failed, and the message names it: a missing TMPDIR is no missing
// input file.
TEST_F(TemporaryFolder, AFolderThatCannotTakeItIsNamedByTheFailure) {
  // The first path does not exist; the second exists but is no directory. Both give 53.
  const struct {
    const char* tmpdir;
    int code;
  } cases[] = {{"/nonexistent", 53}, {"/proc/self/status", 53}};
  for (const auto& c : cases) {
    ::setenv("TMPDIR", c.tmpdir, 1);
    try {
      make_temporary_file("gux-spool");
      ADD_FAILURE() << "no failure in " << c.tmpdir;
    } catch (const SubjectFailure& failure) {
      EXPECT_EQ(failure.code(), c.code) << c.tmpdir;
      EXPECT_EQ(failure.subject(), std::string("temporary folder ") + c.tmpdir + " (TMPDIR)");
    }
  }
}

}  // namespace
}  // namespace gux
