#include "core/failure_messages.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "core/located_failure.h"
#include "platform/os_error.h"

namespace gux {
namespace {

std::string message_of_errno(int error_number) {
  try {
    fail_with_errno(error_number);
  } catch (const Failure& failure) {
    return file_failure_text("out.csv", failure);
  }
  return "no failure";
}

// A one-line message names what went wrong where the code's message would mislead: a
// pipe's reader that went away is not a device that is absent, a directory is no bad
// name, and a closed standard stream is no disk that is not ready. The code stays.
TEST(FileFailureText, SaysWhatTheSystemReportedWhereTheCodeWouldMislead) {
  EXPECT_EQ(message_of_errno(EPIPE), "out.csv: the reader closed the pipe (error 68)");
  EXPECT_EQ(message_of_errno(EISDIR), "out.csv: a directory, not a file (error 64)");
  EXPECT_EQ(message_of_errno(EBADF), "out.csv: not open (error 71)");
  EXPECT_EQ(message_of_errno(ENXIO), "out.csv: Device unavailable (error 68)");
  EXPECT_EQ(message_of_errno(ENOENT), "out.csv: File not found (error 53)");
  EXPECT_EQ(file_failure_text("out.csv", Failure(11)), "out.csv: Division by zero (error 11)");
  EXPECT_EQ(file_failure_text("a.GUX", LocatedFailure(13, 4, "V(3): \"x\" is not a number")),
            "a.GUX line 4: V(3): \"x\" is not a number (error 13)");
}

// A failure of something else than the file worked on names that, not the file.
TEST(FileFailureText, NamesTheSubjectOfAFailureOfItsOwn) {
  const SubjectFailure failure(Failure(53), "temporary folder /nonexistent (TMPDIR)");
  EXPECT_EQ(file_failure_text("standard input", failure),
            "temporary folder /nonexistent (TMPDIR): File not found (error 53)");
}

}  // namespace
}  // namespace gux
