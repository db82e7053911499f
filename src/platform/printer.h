// The printer: one print job at a time, written as a byte stream.
//
// By default a job is appended to the spool file GUX.PRN in the current directory. The
// environment variable GUX_PRINTER names another destination: a path (a file or a device
// such as /dev/usb/lp0, appended to), or a command line beginning with '|' (for example
// "|lp -d office"), split on blanks and started without a shell, which gets the job on
// its standard input. Any failure to open, write or finish the job, a command that exits
// with a non-zero status included, is Failure 27 (printer not ready).
//
// The job never blocks the program: a destination that takes its time (a command that
// reads its input slowly or never, or does not end) is waited for through a PrintWait,
// which shows that the program waits and lets the user stop the job. A stopped command,
// and one still running when the program ends (a signal included), is ended.
//
// A job that fails part-way on a spool file (a full disk) cuts the file back to its length
// before the job, so that the next job does not follow half a row; only when the file is
// still as this job left it, so that what another program appended meanwhile stays.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <string_view>

#include "platform/stream_writer.h"

namespace gux {

// The destination a job goes to: GUX_PRINTER when set and not empty, else "GUX.PRN".
std::string printer_destination();

class PrintJob {
 public:
  // Opens the job on `destination` (as printer_destination() gives it). Without `wait`,
  // the job waits for its destination as long as it takes.
  explicit PrintJob(const std::string& destination, PrintWait* wait = nullptr);
  // Ends the job if finish() was not called (waiting for the command as finish() does,
  // and ending it when the user stops the wait); a failure then is lost.
  ~PrintJob();
  PrintJob(const PrintJob&) = delete;
  PrintJob& operator=(const PrintJob&) = delete;

  void write(std::string_view bytes);
  // Closes the stream and, for a command, waits for it to end.
  void finish();

 private:
  // Calls `done` until it is true, pausing between calls (in the PrintWait, once the job
  // has waited a moment). When the user stops the wait, the command is ended and, with
  // `fail_when_stopped`, the job fails with 27.
  void wait_for(const std::function<bool()>& done, bool fail_when_stopped = true);
  // After a failed write: a spool file goes back to its length before the job when its
  // length is still what the job made it.
  void cut_back_spool();
  // True once the command has ended; its status is then in status_.
  bool command_ended();
  void end_command();

  int fd_ = -1;
  pid_t child_ = -1;
  int status_ = 0;
  PrintWait* wait_ = nullptr;
  // For a spool file (a plain file): its length when the job began, and the bytes the job
  // has appended since; -1 for other destinations.
  off_t spool_start_ = -1;
  off_t appended_ = 0;
};

}  // namespace gux
