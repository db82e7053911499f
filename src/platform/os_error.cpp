#include "platform/os_error.h"

#include <cerrno>

#include "platform/failure.h"

namespace gux {

int failure_code_for_errno(int error_number) {
  using namespace failure_code;
  switch (error_number) {
    case ENOENT:
    case ENOTDIR:
      return kFileNotFound;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return kDiskFull;
    case ENAMETOOLONG:
    case EINVAL:
    case EISDIR:
    case ELOOP:
    case EILSEQ:
      return kBadFileName;
    case EMFILE:
    case ENFILE:
      return kTooManyFiles;
    case ENXIO:
    case ENODEV:
    case EBUSY:
    case EPIPE:      // the reader of a pipe went away
    case ECANCELED:  // the user stopped the wait for a pipe or device
      return kDeviceUnavailable;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
      return kWriteProtect;
    default:
      // EIO and every error without a closer meaning: the storage did not do what was
      // asked. Code 71 has a message under both error handlings, unlike 25.
      return kDiskNotReady;
  }
}

std::string_view os_error_words(int error_number) {
  switch (error_number) {
    case EPIPE:
      return "the reader closed the pipe";
    case EISDIR:
      return "a directory, not a file";
    case EBADF:
      return "not open";
    default:
      return {};
  }
}

void fail_with_errno(int error_number) {
  throw Failure(failure_code_for_errno(error_number), FailureNote::kNone, error_number);
}

int failure_code_for_read_errno(int error_number) {
  // Code 70 speaks of writing; a file that may not be read is an access error.
  if (error_number == EACCES || error_number == EPERM) return failure_code::kAccessDenied;
  return failure_code_for_errno(error_number);
}

void fail_reading_with_errno(int error_number) {
  throw Failure(failure_code_for_read_errno(error_number), FailureNote::kNone, error_number);
}

}  // namespace gux
