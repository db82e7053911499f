// The code a failing step throws, for tests that expect one.
#pragma once

#include <functional>

#include "platform/failure.h"

namespace gux::testing {

// The code of the Failure that `step` throws, or 0 when it throws none.
inline int failure_code_of(const std::function<void()>& step) {
  try {
    step();
  } catch (const Failure& failure) {
    return failure.code();
  }
  return 0;
}

}  // namespace gux::testing
