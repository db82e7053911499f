// Writing to a destination that may keep the program waiting (a pipe, a device, a print
// command) without ever blocking it: while the destination takes nothing, the program
// waits in short pauses through a PrintWait, which shows that it waits and lets the user
// stop the wait (and which reads keys, so that a signal ends the program at once).
#pragma once

#include <functional>
#include <string_view>

namespace gux {

// How an output waits for a destination that keeps it waiting.
class PrintWait {
 public:
  virtual ~PrintWait() = default;
  // Called again and again while the output waits, once it has waited a moment: shows
  // that the program waits (the first call) and waits up to `milliseconds`. True when the
  // user asks to stop.
  virtual bool stop_requested(int milliseconds) = 0;
  // Called once the wait is over, when stop_requested() was called: takes back what it
  // showed.
  virtual void wait_over() {}
};

// Calls `done` until it is true, pausing between calls: in `wait` once the output has
// waited a moment, else (and without a wait, as long as it takes) in poll() on `fd` for
// writing when it is open. False when the wait was stopped.
bool wait_until(const std::function<bool()>& done, PrintWait* wait, int fd);

// Writes the bytes to `fd`, which is open without blocking, waiting as wait_until() does
// while it takes no more; `bytes` is left holding what was not written. Returns 0, the
// errno of a failed write (EPIPE for a pipe whose reader has gone: SIGPIPE is ignored
// meanwhile), or ECANCELED when the wait was stopped.
int write_without_blocking(int fd, std::string_view& bytes, PrintWait* wait);

}  // namespace gux
