/*
 * Turns two signals that would end the program into plain write errors, and lets it still die by
 * SIGPIPE on request.
 */
#include "platform/signals.h"

#include <unistd.h>

#include <csignal>

namespace gux {

namespace {

void ignore(int sig) {
  struct sigaction action {};
  action.sa_handler = SIG_IGN;
  sigemptyset(&action.sa_mask);
  sigaction(sig, &action, nullptr);
}

}  // namespace

void ignore_file_size_signal() {
  ignore(SIGXFSZ);
}

void ignore_broken_pipe_signal() {
  ignore(SIGPIPE);
}

void end_as_broken_pipe() {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(SIGPIPE, &action, nullptr);
  sigset_t pipe_only;
  sigemptyset(&pipe_only);
  sigaddset(&pipe_only, SIGPIPE);
  // A blocked SIGPIPE, as a mask inherited through exec can leave it, would stay pending and
  // raise() would return.
  sigprocmask(SIG_UNBLOCK, &pipe_only, nullptr);
  raise(SIGPIPE);
  _exit(128 + SIGPIPE);  // not reached: the signal ends the process
}

}  // namespace gux
