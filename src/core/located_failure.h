// A failure found at a place in a file: what was read there and what was wanted, for the
// one-line messages of gux-calc and the Python module. The error screen shows its code
// alone, as for any failure.
#pragma once

#include <string>
#include <utility>

#include "platform/failure.h"

namespace gux {

class LocatedFailure : public Failure {
 public:
  // `line` 0 for a problem of the whole file (it ends too soon).
  LocatedFailure(int code, int line, std::string problem)
      : Failure(code), line_(line), problem_(std::move(problem)) {}
  int line() const noexcept { return line_; }
  // "V(13): \"abc\" is not a number", "the file ends after line 50: 58 more values expected".
  const std::string& problem() const noexcept { return problem_; }

 private:
  int line_;
  std::string problem_;
};

}  // namespace gux
