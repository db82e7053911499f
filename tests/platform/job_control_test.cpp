// Whether a stop could be continued: found in child processes placed in a group of their
// own, or a session of their own, alone or below a parent of the same group (as gux is
// below make).
#include "platform/job_control.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace gux {
namespace {

struct Placing {
  const char* name;
  bool new_session;  // else a new group in the test's session
  bool below_a_parent_of_the_group;
  bool orphaned;
};

// What process_group_orphaned() says in a child placed as `p`: 1 orphaned, 0 not.
int answer_in_child(const Placing& p) {
  const pid_t child = fork();
  if (child == 0) {
    if (p.new_session ? setsid() < 0 : setpgid(0, 0) != 0) _exit(2);
    if (p.below_a_parent_of_the_group) {
      const pid_t grandchild = fork();
      if (grandchild == 0) _exit(process_group_orphaned() ? 1 : 0);
      int status = 0;
      waitpid(grandchild, &status, 0);
      _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 3);
    }
    _exit(process_group_orphaned() ? 1 : 0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 4;
}

TEST(JobControl, AGroupIsOrphanedWhenNoParentOutsideItIsInItsSession) {
  const Placing cases[] = {
      {"a group of its own in the session", false, false, false},
      {"below a parent of its group, in the session", false, true, false},
      {"a session of its own", true, false, true},
      {"below a parent of its group, in a session of its own", true, true, true},
  };
  for (const Placing& p : cases) {
    EXPECT_EQ(answer_in_child(p), p.orphaned ? 1 : 0) << p.name;
  }
}

}  // namespace
}  // namespace gux
