/*
 * Draws the waiting notice at the first poll only, then spends each poll waiting for Esc.
 */
#include "output/print_wait_notice.h"

#include <string>

#include "platform/colours.h"
#include "platform/key.h"

namespace gux {

namespace {

// The texts are padded to the same 36 columns as the blank rows, so the four rows form one solid
// box.
void show_notice(Screen& screen) {
  screen.color(colour::kBlack, colour::kWhite);
  screen.print_at(14, 20, std::string(36, ' '));
  screen.print_at(15, 20, "  Waiting for the print command...  ");
  screen.print_at(16, 20, "  Press <Esc> to stop it.           ");
  screen.print_at(17, 20, std::string(36, ' '));
  screen.color(colour::kWhite, colour::kBlack);
}

}  // namespace

bool PrintWaitNotice::stop_requested(int milliseconds) {
  if (!shown_) {
    show_notice(screen_);
    shown_ = true;
  }
  return screen_.wait_for_key(Key::chr(ascii::kEsc), milliseconds);
}

}  // namespace gux
