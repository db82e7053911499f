// While a print job waits for its printer command (one that reads slowly or never, or
// does not end): a notice under the Working notice says so, and Esc stops the job, which
// then fails with 27 (printer not ready).
#pragma once

#include "platform/printer.h"
#include "platform/screen.h"

namespace gux {

class PrintWaitNotice : public PrintWait {
 public:
  explicit PrintWaitNotice(Screen& screen) : screen_(screen) {}

  // The first call draws the notice: rows 14 to 17 from column 20, 36 columns in black on
  // white, "  Waiting for the print command...  " on row 15 and "  Press <Esc> to stop
  // it." on row 16. Then waits up to `milliseconds` for Esc.
  bool stop_requested(int milliseconds) override;

 private:
  Screen& screen_;
  bool shown_ = false;
};

}  // namespace gux
