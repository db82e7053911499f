#include "platform/tty/terminal_type.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "platform/tty/curses_api.h"
// Last: it defines a macro for every terminfo capability name.
#include <term.h>

namespace gux {

namespace {

bool has_string(const char* name) {
  const char* cap = terminfo_string(name);
  return cap != nullptr && *cap != '\0';
}

}  // namespace

const char* terminfo_string(const char* name) {
  const char* cap = tigetstr(name);
  // terminfo marks a capability that is not a string capability by the address -1.
  // NOLINTNEXTLINE(performance-no-int-to-ptr)
  if (cap == reinterpret_cast<const char*>(-1)) return nullptr;
  return cap;
}

void check_terminal_type(int fd) {
  const char* term = std::getenv("TERM");
  const std::string name = term != nullptr ? term : "";
  if (name.empty()) {
    throw std::runtime_error(
        "TERM is not set (gux needs a full-screen terminal, such as TERM=xterm-256color)");
  }
  int status = 0;
  if (setupterm(nullptr, fd, &status) != OK) {
    throw std::runtime_error("cannot use the terminal type '" + name + "'");
  }
  const bool full_screen = has_string("cup") && tigetflag("hc") <= 0 && tigetflag("gn") <= 0;
  del_curterm(cur_term);
  if (!full_screen) {
    throw std::runtime_error("the terminal type '" + name +
                             "' cannot place the cursor (gux needs a full-screen terminal, "
                             "such as TERM=xterm-256color)");
  }
}

}  // namespace gux
