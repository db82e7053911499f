#include "files/existence_test.h"

#include "platform/os_file.h"

namespace gux {

bool existence_test(const std::string& name) {
  // A link to nothing is a name in use too: writing it writes through the link, which the
  // user may want to keep.
  return file_exists(name) || is_symbolic_link(name);
}

}  // namespace gux
