// Maps operating-system error numbers to the program's failure codes, in one place.
#pragma once

namespace gux {

// The failure code for an errno value: a missing file or path 53, a full disk 61, a
// name that cannot be used 64, too many open files 67, a device that is absent or busy
// (a pipe whose reader went away, a wait for one that the user stopped) 68, no permission to write
// 70, and 71 (disk not ready) for any other error.
int failure_code_for_errno(int error_number);

// Throws Failure with the code for error_number.
[[noreturn]] void fail_with_errno(int error_number);

// The failure code for an errno value from opening or reading a file or directory: no
// permission to read is 75, any other as failure_code_for_errno.
int failure_code_for_read_errno(int error_number);

// Throws Failure with the read code for error_number.
[[noreturn]] void fail_reading_with_errno(int error_number);

}  // namespace gux
