// Process-wide signal dispositions the programs set at their start.
#pragma once

namespace gux {

// A write past the file-size limit (ulimit -f) then fails with EFBIG, which is reported
// as a full disk with the old file kept, instead of ending the program with SIGXFSZ and
// leaving a half-written file (and, for gux, the terminal in its mode).
void ignore_file_size_signal();

}  // namespace gux
