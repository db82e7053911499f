#include "platform/os_error.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "platform/failure.h"

namespace gux {
namespace {

struct ErrnoCase {
  int error_number;
  const char* name;
  int code;
};

// Shown in the test names instead of the case's bytes.
void PrintTo(const ErrnoCase& c, std::ostream* os) {
  *os << c.name;
}

const ErrnoCase kErrnoCases[] = {
    {ENOENT, "ENOENT", 53},       {ENOTDIR, "ENOTDIR", 53}, {ENOSPC, "ENOSPC", 61},
    {EDQUOT, "EDQUOT", 61},       {EFBIG, "EFBIG", 61},     {ENAMETOOLONG, "ENAMETOOLONG", 64},
    {EINVAL, "EINVAL", 64},       {EISDIR, "EISDIR", 64},   {ELOOP, "ELOOP", 64},
    {EMFILE, "EMFILE", 67},       {ENFILE, "ENFILE", 67},   {ENXIO, "ENXIO", 68},
    {ENODEV, "ENODEV", 68},       {EBUSY, "EBUSY", 68},     {EACCES, "EACCES", 70},
    {EPERM, "EPERM", 70},         {EROFS, "EROFS", 70},     {EIO, "EIO", 71},
    {ENOMEDIUM, "ENOMEDIUM", 71}, {EAGAIN, "EAGAIN", 71},   {0, "none", 71},
};

class ErrnoMapping : public ::testing::TestWithParam<ErrnoCase> {};

TEST_P(ErrnoMapping, GivesTheFailureCodeOfTheErrorScreen) {
  const ErrnoCase& c = GetParam();
  EXPECT_EQ(failure_code_for_errno(c.error_number), c.code) << c.name;
}

TEST_P(ErrnoMapping, FailWithErrnoThrowsThatCode) {
  const ErrnoCase& c = GetParam();
  try {
    fail_with_errno(c.error_number);
    FAIL() << "no Failure thrown for " << c.name;
  } catch (const Failure& f) {
    EXPECT_EQ(f.code(), c.code) << c.name;
    EXPECT_EQ(f.os_error(), c.error_number) << c.name;
  }
}

INSTANTIATE_TEST_SUITE_P(OsErrors, ErrnoMapping, ::testing::ValuesIn(kErrnoCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Reading: a file or directory that may not be read is 75 (shown by number alone), not
// the 70 that speaks of writing; every other error is mapped as for writing.
TEST(ReadErrnoMapping, NoPermissionToReadIs75AndTheRestAsForWriting) {
  EXPECT_EQ(failure_code_for_read_errno(EACCES), 75);
  EXPECT_EQ(failure_code_for_read_errno(EPERM), 75);
  for (const ErrnoCase& c : kErrnoCases) {
    if (c.error_number == EACCES || c.error_number == EPERM) continue;
    EXPECT_EQ(failure_code_for_read_errno(c.error_number), c.code) << c.name;
  }
  try {
    fail_reading_with_errno(EACCES);
    FAIL() << "no Failure thrown";
  } catch (const Failure& f) {
    EXPECT_EQ(f.code(), 75);
  }
}

// The errno values whose code's message would mislead in a one-line message have words of
// their own; the others have none, and their code's message serves.
TEST(OsErrorWords, NameAClosedPipeADirectoryAndAClosedStream) {
  EXPECT_EQ(os_error_words(EPIPE), "the reader closed the pipe");
  EXPECT_EQ(os_error_words(EISDIR), "a directory, not a file");
  EXPECT_EQ(os_error_words(EBADF), "not open");
  for (const ErrnoCase& c : kErrnoCases) {
    if (c.error_number != EISDIR) {
      EXPECT_EQ(os_error_words(c.error_number), "") << c.name;
    }
  }
}

}  // namespace
}  // namespace gux
