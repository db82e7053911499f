// Process-wide signal dispositions the programs set at their start.
#pragma once

namespace gux {

// A write past the file-size limit (ulimit -f) then fails with EFBIG, which is reported
// as a full disk with the old file kept, instead of ending the program with SIGXFSZ and
// leaving a half-written file (and, for gux, the terminal in its mode).
void ignore_file_size_signal();

// A write to a pipe whose reader has gone then fails with EPIPE, which is reported like
// any other failed write, instead of ending the program with SIGPIPE (for gux, with the
// terminal in its mode and the data set lost).
void ignore_broken_pipe_signal();

// Ends the process as SIGPIPE would have: for a command-line program whose standard output
// lost its reader (`gux-calc ... | head`), which ends quietly with status 141.
[[noreturn]] void end_as_broken_pipe();

}  // namespace gux
