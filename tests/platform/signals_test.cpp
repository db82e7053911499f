#include "platform/signals.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/scratch_directory.h"

namespace gux {
namespace {

// The exit status of a child that writes 100 bytes to a file under a limit of 10:
// 0 when the first write stops at the limit and the next fails with EFBIG.
int write_past_the_limit(const std::filesystem::path& path) {
  const pid_t pid = fork();
  if (pid == 0) {
    ignore_file_size_signal();
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = 10;
    if (fd < 0 || setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(2);
    const std::string bytes(100, 'x');
    if (write(fd, bytes.data(), bytes.size()) != 10) _exit(3);
    if (write(fd, bytes.data(), bytes.size()) != -1 || errno != EFBIG) _exit(4);
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Signals, AWritePastTheFileSizeLimitFailsInsteadOfEndingTheProcess) {
  const testing::ScratchDirectory dir;
  EXPECT_EQ(write_past_the_limit(dir / "limited"), 0) << "128 + " << SIGXFSZ << " is SIGXFSZ";
}

}  // namespace
}  // namespace gux
