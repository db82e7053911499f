// A failure of a file, device or arithmetic operation, carried by its numeric code
// to the error handling of the shell.
#pragma once

#include <exception>
#include <string>
#include <utility>

namespace gux {

// What a failure left behind that its code does not tell, said under its message.
enum class FailureNote {
  kNone,
  // A file written in place failed part-way, and its old contents could not be written
  // back: it may hold part of the new data.
  kFileNotRestored,
};

class Failure : public std::exception {
 public:
  // `os_error`: the errno value the failure came from, 0 for a failure of the program's own.
  explicit Failure(int code, FailureNote note = FailureNote::kNone, int os_error = 0)
      : code_(code), note_(note), os_error_(os_error), what_("failure " + std::to_string(code)) {}
  int code() const noexcept { return code_; }
  FailureNote note() const noexcept { return note_; }
  int os_error() const noexcept { return os_error_; }
  const char* what() const noexcept override { return what_.c_str(); }

 private:
  int code_;
  FailureNote note_;
  int os_error_;
  std::string what_;
};

// A failure of a file or folder other than the one the work is on (the temporary folder a
// spool of standard input goes to): messages name it, not the file worked on.
class SubjectFailure : public Failure {
 public:
  // `subject`: its name in messages, "temporary folder /data/tmp (TMPDIR)".
  SubjectFailure(const Failure& failure, std::string subject)
      : Failure(failure), subject_(std::move(subject)) {}
  const std::string& subject() const noexcept { return subject_; }

 private:
  std::string subject_;
};

// Failure codes the program raises itself.
namespace failure_code {
inline constexpr int kValueOutOfRange = 5;
inline constexpr int kOverflow = 6;
inline constexpr int kDivisionByZero = 11;
inline constexpr int kTypeMismatch = 13;
inline constexpr int kDeviceFault = 25;
inline constexpr int kPrinterNotReady = 27;
inline constexpr int kFileNotFound = 53;
inline constexpr int kDiskFull = 61;
inline constexpr int kInputPastEnd = 62;
inline constexpr int kBadFileName = 64;
inline constexpr int kTooManyFiles = 67;
inline constexpr int kDeviceUnavailable = 68;
inline constexpr int kWriteProtect = 70;
inline constexpr int kDiskNotReady = 71;
// A file or directory that exists but may not be read ("Access denied").
inline constexpr int kAccessDenied = 75;
}  // namespace failure_code

}  // namespace gux
