// The real terminal, on ncursesw: presents the framebuffer, decodes keys, and always
// leaves the terminal as it found it.
#pragma once

#include "platform/terminal.h"

namespace gux {

class NcursesTerminal : public Terminal {
 public:
  NcursesTerminal();
  ~NcursesTerminal() override;
  NcursesTerminal(const NcursesTerminal&) = delete;
  NcursesTerminal& operator=(const NcursesTerminal&) = delete;

  void present(const Framebuffer& frame, const CursorState& cursor) override;
  Key read_key() override;
  void beep() override;
  void click() override;
};

}  // namespace gux
