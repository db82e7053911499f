#include "platform/printer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <sstream>
#include <utility>
#include <vector>

#include "platform/failure.h"

extern char** environ;

namespace gux {

namespace {

// A command that is ended gets this long to end on SIGTERM before SIGKILL ends it.
constexpr int kGraceMs = 500;

// The command of the job in progress, -1 for none: the program ends it when it ends, a
// signal included (the terminal's signal handling ends the program through exit()). One
// print job runs at a time.
pid_t g_running_command = -1;

[[noreturn]] void not_ready() {
  throw Failure(failure_code::kPrinterNotReady);
}

void pause_for(int milliseconds) {
  ::poll(nullptr, 0, milliseconds);
}

// True once `child` has ended (or is no child of ours), its status then in `status`.
bool reaped(pid_t child, int& status) {
  const pid_t r = ::waitpid(child, &status, WNOHANG);
  if (r == 0 || (r < 0 && errno == EINTR)) return false;
  if (r != child) status = -1;
  return true;
}

// Ends a command with everything it started (its own process group): SIGTERM, a moment
// to end, then SIGKILL; it is reaped either way.
void end_process_group(pid_t child) {
  ::kill(-child, SIGTERM);
  int status = 0;
  for (int waited = 0; waited < kGraceMs; waited += 10) {
    if (reaped(child, status)) return;
    pause_for(10);
  }
  ::kill(-child, SIGKILL);
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
}

void end_running_command_at_exit() {
  if (g_running_command > 0) end_process_group(std::exchange(g_running_command, -1));
}

std::vector<std::string> split_on_blanks(std::string_view text) {
  std::istringstream words{std::string(text)};
  std::vector<std::string> out;
  for (std::string word; words >> word;) out.push_back(word);
  return out;
}

// The signals the program ignores or catches come back to their defaults in the command,
// with none blocked, and the command leads a process group of its own, so that ending it
// ends what it started too.
void prepare_attributes(posix_spawnattr_t& attributes) {
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  for (const int sig : {SIGPIPE, SIGXFSZ, SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    sigaddset(&defaults, sig);
  }
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setpgroup(&attributes, 0);
  posix_spawnattr_setflags(&attributes,
                           POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETPGROUP);
}

// Starts the command with a pipe to its standard input; returns the pipe's write end,
// which never blocks the program.
int start_command(const std::vector<std::string>& words, pid_t& child) {
  int pipe_fds[2];
  if (::pipe2(pipe_fds, O_CLOEXEC) != 0) not_ready();
  ::fcntl(pipe_fds[1], F_SETFL, O_NONBLOCK);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe_fds[0], STDIN_FILENO);
  // What the command says would write over the program's screen; its status tells.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawnattr_t attributes;
  prepare_attributes(attributes);
  std::vector<char*> argv;
  argv.reserve(words.size() + 1);
  for (const std::string& w : words) argv.push_back(const_cast<char*>(w.c_str()));
  argv.push_back(nullptr);
  const int spawned = ::posix_spawnp(&child, argv[0], &actions, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipe_fds[0]);
  if (spawned != 0) {
    ::close(pipe_fds[1]);
    child = -1;
    not_ready();
  }
  static const bool registered = std::atexit(end_running_command_at_exit) == 0;
  (void)registered;
  g_running_command = child;
  return pipe_fds[1];
}

}  // namespace

std::string printer_destination() {
  const char* setting = std::getenv("GUX_PRINTER");
  return setting != nullptr && *setting != '\0' ? setting : "GUX.PRN";
}

PrintJob::PrintJob(const std::string& destination, PrintWait* wait) : wait_(wait) {
  if (!destination.empty() && destination[0] == '|') {
    const std::vector<std::string> words = split_on_blanks(destination.substr(1));
    if (words.empty()) not_ready();
    fd_ = start_command(words, child_);
    return;
  }
  // Non-blocking, so that a device or pipe nobody serves cannot hang the program: opening
  // fails at once, and a write that would wait is waited for as a command's is.
  fd_ = ::open(destination.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK, 0666);
  if (fd_ < 0) not_ready();
  struct stat st;
  if (::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode)) spool_start_ = st.st_size;
}

PrintJob::~PrintJob() {
  if (fd_ >= 0) ::close(std::exchange(fd_, -1));
  if (child_ <= 0) return;
  try {
    wait_for([this] { return command_ended(); }, false);
  } catch (...) {
    end_command();
  }
}

void PrintJob::write(std::string_view bytes) {
  if (fd_ < 0) not_ready();
  const std::size_t size = bytes.size();
  const int error = write_without_blocking(fd_, bytes, wait_);
  appended_ += off_t(size - bytes.size());
  if (error == ECANCELED) end_command();
  if (error != 0) {
    cut_back_spool();
    not_ready();
  }
}

void PrintJob::cut_back_spool() {
  if (spool_start_ < 0 || fd_ < 0 || appended_ == 0) return;
  struct stat st;
  if (::fstat(fd_, &st) == 0 && st.st_size == spool_start_ + appended_ &&
      ::ftruncate(fd_, spool_start_) == 0) {
    appended_ = 0;
  }
}

void PrintJob::finish() {
  const int fd = std::exchange(fd_, -1);
  const bool closed = fd < 0 || ::close(fd) == 0;
  bool ended = true;
  if (child_ > 0) {
    wait_for([this] { return command_ended(); });
    ended = WIFEXITED(status_) && WEXITSTATUS(status_) == 0;
  }
  if (fd < 0 || !closed || !ended) not_ready();
}

void PrintJob::wait_for(const std::function<bool()>& done, bool fail_when_stopped) {
  if (wait_until(done, wait_, fd_)) return;
  end_command();
  if (fail_when_stopped) not_ready();
}

bool PrintJob::command_ended() {
  if (!reaped(child_, status_)) return false;
  child_ = -1;
  g_running_command = -1;
  return true;
}

void PrintJob::end_command() {
  if (fd_ >= 0) ::close(std::exchange(fd_, -1));
  if (child_ > 0) {
    end_process_group(std::exchange(child_, -1));
    g_running_command = -1;
  }
}

}  // namespace gux
