// Terminal mode on and off: ncurses in raw mode with its colours, and the terminal put
// back exactly as it was on every way out of the program (normal end, exception,
// std::terminate, the signals that end a program, a crash or a quit).
#pragma once

#include "platform/text_palette.h"

struct screen;  // ncurses' SCREEN

namespace gux {

class CursesMode {
 public:
  // Takes over the terminal on standard input and output. Throws std::runtime_error
  // when they are not a terminal or the terminal type is unknown.
  CursesMode();
  ~CursesMode() { leave(); }
  CursesMode(const CursesMode&) = delete;
  CursesMode& operator=(const CursesMode&) = delete;

  // Gives the terminal back as it was found. Safe to call more than once.
  void leave();
  bool active() const { return screen_ != nullptr; }
  ColourDepth depth() const { return depth_; }

  // The signal (SIGINT, SIGTERM, SIGHUP ...) that has asked the program to end, else 0.
  static int pending_signal();
  // Gives the terminal back and ends the program with status 128 + sig.
  [[noreturn]] void exit_for_signal(int sig);
  // After the program was stopped and continued: puts the terminal back in the
  // program's mode and says so (the screen then wants drawing again).
  bool resume_if_continued();
  // Ctrl-Z: gives the terminal back and stops the program's whole process group (make
  // too, under make run), as the terminal itself does outside raw mode. Returns once the
  // group is continued, with the screen to be drawn again: true. Where no shell could
  // continue it (an orphaned group, or stop signals ignored) it does nothing: false.
  bool suspend();

 private:
  void start_colours();

  ::screen* screen_ = nullptr;
  ColourDepth depth_ = ColourDepth::kMonochrome;
};

}  // namespace gux
