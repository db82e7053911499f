// The real terminal, on ncursesw: presents the framebuffer, decodes keys, and always
// leaves the terminal as it found it.
#pragma once

#include <array>

#include "platform/terminal.h"
#include "platform/tty/curses_mode.h"

namespace gux {

class NcursesTerminal : public Terminal {
 public:
  // Takes over the terminal; throws std::runtime_error when there is none to take.
  NcursesTerminal();
  NcursesTerminal(const NcursesTerminal&) = delete;
  NcursesTerminal& operator=(const NcursesTerminal&) = delete;

  void present(const Framebuffer& frame, const CursorState& cursor) override;
  Key read_key() override;
  void beep() override;
  void click() override;
  void linger(const Framebuffer& frame, const CursorState& cursor, int milliseconds) override;

 private:
  void draw(bool everything);
  void draw_cell(int row, int col, const Cell& cell);
  void set_cursor_visible(bool visible);
  void on_resize();
  void show_size_notice();
  bool window_fits() const;
  // Ends the program when a signal has asked for it.
  void end_if_signalled();

  CursesMode mode_;
  std::array<wchar_t, 256> glyphs_{};  // what each code page 437 code is drawn as
  Framebuffer frame_;                  // the program's latest screen
  CursorState cursor_;
  Framebuffer drawn_;  // what the terminal shows now, when drawn_valid_
  bool drawn_valid_ = false;
  bool too_small_ = false;
  int cursor_shown_ = -1;  // the cursor visibility last set, -1 before the first
};

}  // namespace gux
