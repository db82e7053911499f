// gux-calc writing to a pipe whose reader has gone (`gux-calc ... | head -1` once head has
// ended): it ends quietly as any program of a pipeline does, ended by SIGPIPE (status 141
// in the shell), although it ignores SIGPIPE so that a failed write is reported otherwise.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "apps/gux_calc_fixture.h"

namespace gux::calc_test {
namespace {

TEST_F(GuxCalc, StandardOutputToAClosedPipeEndsQuietlyAsSigpipeWould) {
  int out[2];
  ASSERT_EQ(::pipe2(out, O_CLOEXEC), 0);
  ::close(out[0]);  // the reader has gone before the first byte
  const std::string err_path = (dir_ / "stderr.txt").string();
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int err = ::open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (::chdir(dir_.c_str()) != 0 || err < 0 || ::dup2(out[1], 1) < 0 || ::dup2(err, 2) < 0) {
      ::_exit(126);
    }
    ::execl(kCalc.c_str(), kCalc.c_str(), "--lang", "XX", "ROAD.GUX", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(out[1]);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGPIPE) << "status " << status;
  EXPECT_EQ(testing::read_bytes(err_path), "");
}

}  // namespace
}  // namespace gux::calc_test
