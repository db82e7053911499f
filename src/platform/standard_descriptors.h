// The standard streams of a command-line program started with some of them closed
// (`gux-calc - <&-`).
#pragma once

namespace gux {

// Opens /dev/null on each of descriptors 0, 1 and 2 that is closed, the wrong way round
// (write-only for standard input, read-only for the others): no file the program opens
// later takes a standard stream's number (a temporary file read back as standard input),
// and reading or writing the stream still fails as a closed one does, with EBADF.
void hold_closed_standard_descriptors();

}  // namespace gux
