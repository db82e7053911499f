/*
 * Lays a notice over the screen while an output waits and later restores the cells beneath it. The
 * first stop_requested of a wait saves those cells and draws; further calls just wait for Esc
 * again. wait_over ends the wait, and shown_ tells both methods whether a saved copy is in use.
 */
#include "shell/print_wait_notice.h"

#include <string>
#include <utility>

#include "platform/colours.h"
#include "platform/key.h"

namespace gux {

bool PrintWaitNotice::stop_requested(int milliseconds) {
  if (!shown_) {
    for (int r = 0; r < kRows; ++r) {
      for (int c = 0; c < kWidth; ++c) {
        // Must run before the notice is printed, or the copy would hold the notice itself. Cells
        // lie row by row: screen row 15, column 20 is index 36.
        covered_[std::size_t(r) * kWidth + std::size_t(c)] =
            screen_.frame().at(kTop + r, kLeft + c);
      }
    }
    const int fg = screen_.fg(), bg = screen_.bg();
    screen_.color(colour::kBlack, colour::kWhite);
    screen_.print_at(kTop, kLeft, std::string(kWidth, ' '));
    screen_.print_at(kTop + 1, kLeft,
                     waiting_ == Waiting::kPrintCommand ? "  Waiting for the print command...  "
                                                        : "  Waiting for the file or device... ");
    screen_.print_at(kTop + 2, kLeft, "  Press <Esc> to stop it.           ");
    screen_.print_at(kTop + 3, kLeft, std::string(kWidth, ' '));
    screen_.color(fg, bg);
    shown_ = true;
  }
  return screen_.wait_for_key(Key::chr(ascii::kEsc), milliseconds);
}

void PrintWaitNotice::wait_over() {
  // Clears the flag while testing it: a second call does nothing, and a new wait saves and draws
  // afresh.
  if (!std::exchange(shown_, false)) return;
  const int fg = screen_.fg(), bg = screen_.bg();
  const int row = screen_.row(), col = screen_.col();
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kWidth; ++c) {
      const Cell& cell = covered_[std::size_t(r) * kWidth + std::size_t(c)];
      // Blinking is passed as 16 on top of the foreground, so a blinking 14 is set as 30.
      screen_.color(cell.fg + (cell.blink ? 16 : 0), cell.bg);
      screen_.print_at(kTop + r, kLeft + c, std::string(1, char(cell.ch)));
    }
  }
  screen_.color(fg, bg);
  screen_.locate(row, col);
}

}  // namespace gux
