// A device that shows the framebuffer and delivers keys: the real terminal or a test double.
#pragma once

#include <chrono>
#include <thread>

#include "platform/framebuffer.h"
#include "platform/key.h"

namespace gux {

class Terminal {
 public:
  virtual ~Terminal() = default;
  // Brings the device up to date with the framebuffer and the cursor.
  virtual void present(const Framebuffer& frame, const CursorState& cursor) = 0;
  // Waits for one key press.
  virtual Key read_key() = 0;
  // The short warning beep.
  virtual void beep() = 0;
  // The click: a tone of 999 Hz for one timer tick.
  virtual void click() = 0;
  // Shows the screen for up to `milliseconds`, less when a key is pressed; the key is
  // left for the next read.
  virtual void linger(const Framebuffer& frame, const CursorState& cursor, int milliseconds) {
    (void)milliseconds;
    present(frame, cursor);
  }
  // Shows the screen and waits up to `milliseconds` for the key `wanted`: true when it was
  // pressed, and it is then taken. Other keys pressed meanwhile stay, in order, for
  // read_key(). (This one only waits: a device without keys never has the one wanted.)
  virtual bool wait_for_key(const Framebuffer& frame, const CursorState& cursor, Key wanted,
                            int milliseconds) {
    (void)wanted;
    present(frame, cursor);
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    return false;
  }
};

}  // namespace gux
