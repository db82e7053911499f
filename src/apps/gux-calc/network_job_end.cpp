/*
 * Turns what went wrong during a finished job into exceptions.
 */
#include "network_job_end.h"

#include <cerrno>
#include <stdexcept>

#include "command_runner.h"
#include "platform/os_error.h"

namespace gux::calc {

void require_read_without_error(SectionsSource& source) {
  // An ordinary end of file sets eofbit and failbit but not badbit, so it passes here.
  if (source.stream().bad()) naming_file(source.name(), [] { fail_with_errno(EIO); });
}

void report_failed_lines(long failed, long lines, const std::string& what) {
  if (failed <= 0) return;
  throw std::runtime_error(std::to_string(failed) + " of " + std::to_string(lines) + " " + what +
                           " failed (see the error column)");
}

}  // namespace gux::calc
