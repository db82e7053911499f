#include "platform/printer.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "platform/descriptor_io.h"
#include "platform/failure.h"

extern char** environ;

namespace gux {

namespace {

[[noreturn]] void not_ready() {
  throw Failure(failure_code::kPrinterNotReady);
}

std::vector<std::string> split_on_blanks(std::string_view text) {
  std::istringstream words{std::string(text)};
  std::vector<std::string> out;
  for (std::string word; words >> word;) out.push_back(word);
  return out;
}

// Starts the command with a pipe to its standard input; returns the pipe's write end.
int start_command(const std::vector<std::string>& words, pid_t& child) {
  int pipe_fds[2];
  if (::pipe2(pipe_fds, O_CLOEXEC) != 0) not_ready();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe_fds[0], STDIN_FILENO);
  // What the command says would write over the program's screen; its status tells.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  argv.reserve(words.size() + 1);
  for (const std::string& w : words) argv.push_back(const_cast<char*>(w.c_str()));
  argv.push_back(nullptr);
  const int spawned = ::posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipe_fds[0]);
  if (spawned != 0) {
    ::close(pipe_fds[1]);
    child = -1;
    not_ready();
  }
  return pipe_fds[1];
}

// Waits for the command; true when it ended normally with status 0.
bool command_succeeded(pid_t child) {
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return false;
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

std::string printer_destination() {
  const char* setting = std::getenv("GUX_PRINTER");
  return setting != nullptr && *setting != '\0' ? setting : "GUX.PRN";
}

PrintJob::PrintJob(const std::string& destination) {
  if (!destination.empty() && destination[0] == '|') {
    const std::vector<std::string> words = split_on_blanks(destination.substr(1));
    if (words.empty()) not_ready();
    fd_ = start_command(words, child_);
    return;
  }
  // Non-blocking open so that a device or pipe nobody serves cannot hang the program.
  fd_ = ::open(destination.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK, 0666);
  if (fd_ < 0) not_ready();
  const int flags = ::fcntl(fd_, F_GETFL);
  if (flags >= 0) ::fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK);
}

PrintJob::~PrintJob() {
  if (fd_ >= 0) ::close(fd_);
  if (child_ > 0) command_succeeded(child_);
}

void PrintJob::write(std::string_view bytes) {
  if (fd_ < 0) not_ready();
  // A command that stopped reading must not kill the program with SIGPIPE.
  struct sigaction ignore {
  }, previous{};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGPIPE, &ignore, &previous);
  const int error = write_all(fd_, bytes);
  ::sigaction(SIGPIPE, &previous, nullptr);
  if (error != 0) not_ready();
}

void PrintJob::finish() {
  const int fd = fd_;
  fd_ = -1;
  const bool closed = fd < 0 || ::close(fd) == 0;
  const pid_t child = child_;
  child_ = -1;
  const bool ended = child <= 0 || command_succeeded(child);
  if (fd < 0 || !closed || !ended) not_ready();
}

}  // namespace gux
