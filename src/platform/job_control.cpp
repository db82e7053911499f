#include "platform/job_control.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace gux {

namespace {

// The parent of process `pid` from /proc (its fourth field, after the name in brackets);
// 0 when it cannot be read.
pid_t parent_of(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat;
  std::getline(in, stat);
  const std::size_t name_end = stat.rfind(')');
  if (name_end == std::string::npos) return 0;
  char state = 0;
  long parent = 0;
  if (std::sscanf(stat.c_str() + name_end + 1, " %c %ld", &state, &parent) != 2) return 0;
  return pid_t(parent);
}

}  // namespace

bool process_group_orphaned() {
  const pid_t group = getpgrp();
  const pid_t session = getsid(0);
  pid_t parent = getppid();
  // Parents in the program's own group (make, a shell script) are passed over; a loop of
  // parents cannot be, so the walk is bounded.
  for (int depth = 0; depth < 64 && parent > 1; ++depth) {
    const pid_t parent_group = getpgid(parent);
    if (parent_group < 0) return false;  // gone meanwhile: take the stop as possible
    if (parent_group != group) return getsid(parent) != session;
    parent = parent_of(parent);
  }
  return true;
}

}  // namespace gux
