#include "platform/stream_writer.h"

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace gux {

namespace {

// The output waits this long without a word before it asks its PrintWait (a destination
// that takes its bytes as fast as they come shows no notice).
constexpr int kQuietMs = 50;
// The pauses between two looks at the destination grow to this length.
constexpr int kLongestPauseMs = 100;

// A reader that stopped reading must not end the program with SIGPIPE: ignored while
// writing (the programs ignore it throughout; this keeps the rule for any caller).
class SigpipeIgnored {
 public:
  SigpipeIgnored() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &ignore, &previous_);
  }
  ~SigpipeIgnored() { ::sigaction(SIGPIPE, &previous_, nullptr); }
  SigpipeIgnored(const SigpipeIgnored&) = delete;
  SigpipeIgnored& operator=(const SigpipeIgnored&) = delete;

 private:
  struct sigaction previous_ {};
};

}  // namespace

bool wait_until(const std::function<bool()>& done, PrintWait* wait, int fd) {
  int waited = 0;
  bool asked = false;
  bool stopped = false;
  for (int pause = 1; !done(); pause = std::min(pause * 2, kLongestPauseMs)) {
    if (wait != nullptr && waited >= kQuietMs) {
      asked = true;
      if (wait->stop_requested(pause)) {
        stopped = true;
        break;
      }
    } else if (fd >= 0) {
      // Waiting to write: woken as soon as the destination takes more.
      pollfd ready{fd, POLLOUT, 0};
      ::poll(&ready, 1, pause);
    } else {
      ::poll(nullptr, 0, pause);
    }
    waited += pause;
  }
  if (asked) wait->wait_over();
  return !stopped;
}

int write_without_blocking(int fd, std::string_view& bytes, PrintWait* wait) {
  const SigpipeIgnored ignored;
  int error = 0;
  const bool finished = wait_until(
      [&] {
        while (!bytes.empty()) {
          const ssize_t n = ::write(fd, bytes.data(), bytes.size());
          if (n > 0) {
            bytes.remove_prefix(std::size_t(n));
            continue;
          }
          if (n < 0 && errno == EINTR) continue;
          if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return false;
          error = n < 0 ? errno : EIO;
          return true;
        }
        return true;
      },
      wait, fd);
  return finished ? error : ECANCELED;
}

}  // namespace gux
