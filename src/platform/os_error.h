// Maps operating-system error numbers to the program's failure codes.
#pragma once

namespace gux {

// The failure code for an errno value (ENOENT gives 53, ENOSPC 61, EACCES 70, ...).
int failure_code_for_errno(int error_number);

// Throws Failure with the code for error_number.
[[noreturn]] void fail_with_errno(int error_number);

}  // namespace gux
