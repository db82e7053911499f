#include "platform/os_error.h"

#include "platform/failure.h"

namespace gux {

int failure_code_for_errno(int) { return 71; }
void fail_with_errno(int error_number) { throw Failure(failure_code_for_errno(error_number)); }

}  // namespace gux
