// The real terminal, on ncursesw: presents the framebuffer, decodes keys, and always
// leaves the terminal as it found it.
#pragma once

#include <array>
#include <cwchar>
#include <deque>
#include <optional>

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
  bool wait_for_key(const Framebuffer& frame, const CursorState& cursor, Key wanted,
                    int milliseconds) override;

 private:
  void draw(bool everything);
  void draw_cell(int row, int col, const Cell& cell);
  void set_cursor_visible(bool visible);
  void on_resize();
  void show_size_notice();
  bool window_fits() const;
  // Ends the program when a signal has asked for it.
  void end_if_signalled();
  // One read of the terminal within its current timeout: the key pressed, or nothing when
  // none came (or the read was taken by a resize). Acts on signals and a hang-up.
  std::optional<Key> next_key();

  // What each code page 437 code is drawn as: a wide character under a UTF-8 locale,
  // else a single-byte character or a line of the alternate character set.
  void choose_glyphs();
  // The next character typed, in the locale's encoding, or key code (KEY_CODE_YES), as
  // wget_wch() gives them; WEOF for a byte that is no character of the locale.
  int next_typed(wint_t& ch);

  CursesMode mode_;
  bool utf8_ = true;  // the locale's character set is UTF-8
  std::array<wchar_t, 256> glyphs_{};
  std::array<unsigned long, 256> narrow_glyphs_{};  // chtype, without attributes
  Framebuffer frame_;                               // the program's latest screen
  CursorState cursor_;
  Framebuffer drawn_;  // what the terminal shows now, when drawn_valid_
  bool drawn_valid_ = false;
  int drawn_first_row_ = 1;  // the screen row drawn_ has on the window's first row
  bool too_small_ = false;
  int cursor_shown_ = -1;        // the cursor visibility last set, -1 before the first
  std::deque<Key> typed_ahead_;  // keys read by wait_for_key that it did not want
};

}  // namespace gux
