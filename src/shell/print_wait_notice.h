// While an output waits for its destination (a print command or a pipe that reads slowly
// or never, a command that does not end): a notice under the Working notice says so, and
// Esc stops the wait, which fails the output (27 for a print job, 68 for a file).
#pragma once

#include <array>

#include "platform/framebuffer.h"
#include "platform/screen.h"
#include "platform/stream_writer.h"

namespace gux {

class PrintWaitNotice : public PrintWait {
 public:
  // What the program waits for: a print command, or a named pipe or device.
  enum class Waiting { kPrintCommand, kFile };

  explicit PrintWaitNotice(Screen& screen, Waiting waiting = Waiting::kPrintCommand)
      : screen_(screen), waiting_(waiting) {}

  // The first call draws the notice: rows 14 to 17 from column 20, 36 columns in black on
  // white, "  Waiting for the print command...  " (or "  Waiting for the file or device... ")
  // on row 15 and "  Press <Esc> to stop it." on row 16. Then waits up to `milliseconds`
  // for Esc.
  bool stop_requested(int milliseconds) override;
  // Puts back what the notice covered.
  void wait_over() override;

 private:
  static constexpr int kTop = 14, kLeft = 20, kRows = 4, kWidth = 36;

  Screen& screen_;
  Waiting waiting_;
  bool shown_ = false;
  std::array<Cell, std::size_t{kRows} * kWidth> covered_{};
};

}  // namespace gux
