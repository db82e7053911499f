/*
 * Answers by passing the name, unchanged, to the platform's file_exists.
 */
#include "files/existence_test.h"

#include "platform/os_file.h"

namespace gux {

bool existence_test(const std::string& name) {
  return file_exists(name);
}

}  // namespace gux
