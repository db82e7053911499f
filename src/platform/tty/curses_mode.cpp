#include "platform/tty/curses_mode.h"

#include <termios.h>
#include <unistd.h>

#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <string>

#include "platform/job_control.h"
#include "platform/tty/curses_api.h"
#include "platform/tty/curses_keys.h"
#include "platform/tty/terminal_type.h"

namespace gux {
namespace {

// Signal handlers can reach nothing but process-wide data, so what they need to put
// the terminal back is kept here, written while no handler is installed and read by
// the handlers only. One CursesMode exists at a time.
volatile std::sig_atomic_t g_pending_signal = 0;
volatile std::sig_atomic_t g_continued = 0;
volatile std::sig_atomic_t g_curses_on = 0;
termios g_saved_termios{};
bool g_have_termios = false;
// The program was started with stop signals ignored: nothing is there to continue it.
bool g_stop_ignored = false;
// Terminfo strings that leave the program's screen (attributes off, cursor shown,
// keypad off, the user's screen back), written by the crash handler with write(2).
char g_reset_bytes[512];
std::size_t g_reset_length = 0;
CursesMode* g_active_mode = nullptr;
std::terminate_handler g_previous_terminate = nullptr;

// The signals whose default action ends the program: those that end it plainly are acted
// on where it waits for a key, those that end it with a core dump (a crash, abort(), a
// quit, a CPU time limit) at once. SIGXFSZ is ignored by the program, so that a write past
// the file-size limit fails instead.
constexpr int kEndSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGUSR1, SIGUSR2, SIGALRM};
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS,  SIGFPE,  SIGILL,
                                 SIGABRT, SIGQUIT, SIGXCPU, SIGSYS};
constexpr int kContinueSignals[] = {SIGCONT};
struct sigaction g_previous_end[std::size(kEndSignals)];
struct sigaction g_previous_crash[std::size(kCrashSignals)];
struct sigaction g_previous_continue[std::size(kContinueSignals)];

constexpr int kTerminalFd = STDOUT_FILENO;
constexpr int kEscDelayMs = 25;

extern "C" void on_end_signal(int sig) {
  g_pending_signal = sig;
}

extern "C" void on_continue_signal(int) {
  g_continued = 1;
}

extern "C" void on_crash_signal(int sig) {
  // Only async-signal-safe calls: write(2), tcsetattr(3), raise(3).
  if (g_curses_on) {
    g_curses_on = 0;
    if (g_reset_length > 0) {
      [[maybe_unused]] ssize_t n = write(kTerminalFd, g_reset_bytes, g_reset_length);
    }
    if (g_have_termios) tcsetattr(kTerminalFd, TCSANOW, &g_saved_termios);
  }
  raise(sig);  // the handler was reset on entry: this ends the program as the signal would
}

void on_terminate() {
  if (g_active_mode != nullptr) g_active_mode->leave();
  std::abort();
}

// Appends a terminfo string to the crash handler's reset bytes, without its padding.
void add_reset_capability(const char* name) {
  const char* cap = terminfo_string(name);
  if (cap == nullptr) return;
  for (const char* p = cap; *p != '\0'; ++p) {
    if (p[0] == '$' && p[1] == '<') {
      const char* close = std::strchr(p, '>');
      if (close != nullptr) {
        p = close;
        continue;
      }
    }
    if (g_reset_length < sizeof g_reset_bytes) g_reset_bytes[g_reset_length++] = *p;
  }
}

void install(const int* signals, std::size_t count, void (*handler)(int), int flags,
             struct sigaction* previous) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = flags;
  for (std::size_t i = 0; i < count; ++i) sigaction(signals[i], &action, &previous[i]);
}

void uninstall(const int* signals, std::size_t count, const struct sigaction* previous) {
  for (std::size_t i = 0; i < count; ++i) sigaction(signals[i], &previous[i], nullptr);
}

// The user's locale decides how characters are sent and read: UTF-8, or the single-byte
// forms of a terminal in another character set.
void choose_locale() {
  std::setlocale(LC_ALL, "");
}

}  // namespace

CursesMode::CursesMode() {
  if (g_active_mode != nullptr) throw std::logic_error("the terminal is already in use");
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    throw std::runtime_error("standard input and output must be a terminal");
  }
  choose_locale();
  check_terminal_type(kTerminalFd);
  g_have_termios = tcgetattr(kTerminalFd, &g_saved_termios) == 0;
  g_pending_signal = 0;
  g_continued = 0;
  struct sigaction stop_action {};
  g_stop_ignored =
      sigaction(SIGTSTP, nullptr, &stop_action) == 0 && stop_action.sa_handler == SIG_IGN;
  // Installed before ncurses starts, so that it keeps its own handlers off them.
  install(kEndSignals, std::size(kEndSignals), on_end_signal, 0, g_previous_end);
  // A stop that ncurses did not see (SIGSTOP) leaves the terminal to the shell's settings.
  install(kContinueSignals, std::size(kContinueSignals), on_continue_signal, SA_RESTART,
          g_previous_continue);

  set_escdelay(kEscDelayMs);
  screen_ = newterm(nullptr, stdout, stdin);
  if (screen_ == nullptr) {
    uninstall(kContinueSignals, std::size(kContinueSignals), g_previous_continue);
    uninstall(kEndSignals, std::size(kEndSignals), g_previous_end);
    const char* term = std::getenv("TERM");
    throw std::runtime_error(std::string("cannot use the terminal type '") +
                             (term != nullptr ? term : "") + "'");
  }
  raw();  // Ctrl-C arrives as a key
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  add_common_home_end_keys();
  intrflush(stdscr, FALSE);
  set_escdelay(kEscDelayMs);
  start_colours();

  g_reset_length = 0;
  for (const char* cap : {"sgr0", "cnorm", "rmkx", "rmcup"}) add_reset_capability(cap);
  install(kCrashSignals, std::size(kCrashSignals), on_crash_signal, SA_RESETHAND | SA_NODEFER,
          g_previous_crash);
  g_previous_terminate = std::set_terminate(on_terminate);
  g_active_mode = this;
  g_curses_on = 1;
}

void CursesMode::start_colours() {
  depth_ = ColourDepth::kMonochrome;
  if (!colour_wanted(std::getenv("NO_COLOR"))) return;
  if (!has_colors() || start_color() != OK) return;
  if (COLORS >= 16 && COLOR_PAIRS > pair_count(ColourDepth::kSixteen)) {
    depth_ = ColourDepth::kSixteen;
  } else if (COLORS >= 8 && COLOR_PAIRS > pair_count(ColourDepth::kEight)) {
    depth_ = ColourDepth::kEight;
  } else {
    return;
  }
  const int n = colour_count(depth_);
  for (int bg = 0; bg < n; ++bg) {
    for (int fg = 0; fg < n; ++fg) {
      if (fg != bg) init_pair(short(colour_pair(fg, bg, depth_)), short(fg), short(bg));
    }
  }
}

void CursesMode::leave() {
  if (screen_ == nullptr) return;
  g_curses_on = 0;
  endwin();
  delscreen(screen_);
  screen_ = nullptr;
  if (g_have_termios) tcsetattr(kTerminalFd, TCSADRAIN, &g_saved_termios);
  uninstall(kCrashSignals, std::size(kCrashSignals), g_previous_crash);
  uninstall(kContinueSignals, std::size(kContinueSignals), g_previous_continue);
  uninstall(kEndSignals, std::size(kEndSignals), g_previous_end);
  std::set_terminate(g_previous_terminate);
  g_active_mode = nullptr;
}

int CursesMode::pending_signal() {
  return g_pending_signal;
}

bool CursesMode::resume_if_continued() {
  if (g_continued == 0 || screen_ == nullptr) return false;
  g_continued = 0;
  reset_prog_mode();
  return true;
}

bool CursesMode::suspend() {
  if (screen_ == nullptr || g_stop_ignored || process_group_orphaned()) return false;
  g_curses_on = 0;
  endwin();
  if (g_have_termios) tcsetattr(kTerminalFd, TCSADRAIN, &g_saved_termios);
  // The stop's default action, not ncurses' handler: the terminal is given back already.
  struct sigaction stop {};
  struct sigaction previous {};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  sigaction(SIGTSTP, &stop, &previous);
  kill(0, SIGTSTP);  // this process stops before kill() returns, until the shell's fg
  sigaction(SIGTSTP, &previous, nullptr);
  g_continued = 0;  // the caller draws the screen again
  g_curses_on = 1;
  return true;
}

void CursesMode::exit_for_signal(int sig) {
  leave();
  std::exit(128 + sig);
}

}  // namespace gux
