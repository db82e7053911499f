// The printer: one print job at a time, written as a byte stream.
//
// By default a job is appended to the spool file GUX.PRN in the current directory. The
// environment variable GUX_PRINTER names another destination: a path (a file or a device
// such as /dev/usb/lp0, appended to), or a command line beginning with '|' (for example
// "|lp -d office"), split on blanks and started without a shell, which gets the job on
// its standard input. Any failure to open, write or finish the job, a command that exits
// with a non-zero status included, is Failure 27 (printer not ready).
#pragma once

#include <sys/types.h>
#include <string>
#include <string_view>

namespace gux {

// The destination a job goes to: GUX_PRINTER when set and not empty, else "GUX.PRN".
std::string printer_destination();

class PrintJob {
 public:
  // Opens the job on `destination` (as printer_destination() gives it).
  explicit PrintJob(const std::string& destination);
  // Ends the job if finish() was not called; a failure then is lost.
  ~PrintJob();
  PrintJob(const PrintJob&) = delete;
  PrintJob& operator=(const PrintJob&) = delete;

  void write(std::string_view bytes);
  // Closes the stream and, for a command, waits for it to end.
  void finish();

 private:
  int fd_ = -1;
  pid_t child_ = -1;
};

}  // namespace gux
