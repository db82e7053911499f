// Maps operating-system error numbers to the program's failure codes, in one place.
#pragma once

#include <string_view>

namespace gux {

// The failure code for an errno value: a missing file or path 53, a full disk 61, a
// name that cannot be used 64, too many open files 67, a device that is absent or busy
// (a pipe whose reader went away, a wait for one that the user stopped) 68, no permission to write
// 70, and 71 (disk not ready) for any other error.
int failure_code_for_errno(int error_number);

// The words a one-line message gives for an errno value whose failure code's message would
// mislead ("Bad file name" for a directory given as a file): "the reader closed the pipe"
// for EPIPE, "a directory, not a file" for EISDIR, "not open" for EBADF (a standard stream
// the shell closed); empty for every other value.
std::string_view os_error_words(int error_number);

// Throws Failure with the code for error_number, which it carries.
[[noreturn]] void fail_with_errno(int error_number);

// The failure code for an errno value from opening or reading a file or directory: no
// permission to read is 75, any other as failure_code_for_errno.
int failure_code_for_read_errno(int error_number);

// Throws Failure with the read code for error_number, which it carries.
[[noreturn]] void fail_reading_with_errno(int error_number);

}  // namespace gux
