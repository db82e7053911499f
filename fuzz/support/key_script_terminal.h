// The terminal of the shell harness: the in-memory terminal's key script without its
// record of every screen, which a long script would make slow. A byte is a character
// key; a 0 byte makes the next byte the scan code of an extended key, as on the PC
// keyboard. The script running out raises KeyScriptExhausted, which ends a run.
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/memory_terminal.h"
#include "platform/terminal.h"

namespace gux::fuzz {

class KeyScriptTerminal : public Terminal {
 public:
  explicit KeyScriptTerminal(std::string_view script) : script_(script) {}

  void present(const Framebuffer& frame, const CursorState& cursor) override;
  Key read_key() override;
  void beep() override {}
  void click() override {}

  const Framebuffer& frame() const { return frame_; }
  std::size_t keys_read() const { return keys_read_; }

 private:
  std::string_view script_;
  std::size_t pos_ = 0;
  std::size_t keys_read_ = 0;
  Framebuffer frame_;
};

}  // namespace gux::fuzz
