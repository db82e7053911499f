/*
 * Creates uniquely named files in the folder the environment chooses, and reports a failure as an
 * exception naming that folder.
 */
#include "platform/temporary_file.h"

#include <stdlib.h>

#include <cerrno>
#include <cstdlib>

#include "platform/failure.h"
#include "platform/os_error.h"

namespace gux {

namespace {

const char* folder_from_environment() {
  const char* folder = std::getenv("TMPDIR");
  return folder != nullptr && *folder != '\0' ? folder : nullptr;
}

}  // namespace

std::string temporary_folder() {
  const char* folder = folder_from_environment();
  return folder != nullptr ? folder : "/tmp";
}

TemporaryFile make_temporary_file(std::string_view stem) {
  const std::string folder = temporary_folder();
  // mkstemp() overwrites the six X's in place, so after the call `path` holds the real name of the
  // file.
  std::string path = folder + "/" + std::string(stem) + "-XXXXXX";
  const int fd = ::mkstemp(path.data());
  if (fd < 0) {
    // Saved at once, since building the strings below may change errno.
    const int error = errno;
    std::string subject = "temporary folder " + folder;
    if (folder_from_environment() != nullptr) subject += " (TMPDIR)";
    try {
      fail_with_errno(error);
    } catch (const Failure& failure) {
      throw SubjectFailure(failure, subject);
    }
  }
  return {fd, path};
}

}  // namespace gux
