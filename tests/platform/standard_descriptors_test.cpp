#include "platform/standard_descriptors.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <initializer_list>

namespace gux {
namespace {

// The exit status of a child that closes the standard descriptors `closed`, holds them,
// then opens a file: 0 when the file takes none of 0 to 2, the held ones fail with EBADF
// as closed ones would, and the others are still the child's own.
int hold_in_child(std::initializer_list<int> closed) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    for (const int fd : closed) ::close(fd);
    hold_closed_standard_descriptors();
    if (::open("/dev/zero", O_RDONLY) <= STDERR_FILENO) ::_exit(2);
    char byte = 0;
    for (const int fd : closed) {
      const bool failed =
          fd == STDIN_FILENO ? ::read(fd, &byte, 1) == -1 : ::write(fd, &byte, 1) == -1;
      if (!failed || errno != EBADF) ::_exit(3);
    }
    for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
      if (::fcntl(fd, F_GETFD) == -1) ::_exit(4);
    }
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(StandardDescriptors, ClosedOnesAreHeldSoNoFileTakesTheirNumberAndTheyStillFail) {
  EXPECT_EQ(hold_in_child({STDIN_FILENO}), 0);
  EXPECT_EQ(hold_in_child({STDOUT_FILENO}), 0);
  EXPECT_EQ(hold_in_child({STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}), 0);
  EXPECT_EQ(hold_in_child({}), 0);  // open ones are left alone
}

}  // namespace
}  // namespace gux
