#include "files/existence_test.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace gux {

bool existence_test(App& app, const std::string& name) {
  app.shell.file_exists = 'N';
  if (name.empty()) return false;
  // Without blocking, so that a named pipe answers at once instead of waiting for a writer.
  const int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  // A directory opens for reading on this system but is not a file one could replace.
  const bool is_file = ::fstat(fd, &st) == 0 && !S_ISDIR(st.st_mode);
  ::close(fd);
  if (!is_file) return false;
  app.shell.file_exists = 'Y';
  return true;
}

}  // namespace gux
