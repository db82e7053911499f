#include "files/existence_test.h"

#include "platform/os_file.h"

namespace gux {

bool existence_test(App& app, const std::string& name) {
  const bool exists = file_exists(name);
  app.shell.file_exists = exists ? 'Y' : 'N';
  return exists;
}

}  // namespace gux
