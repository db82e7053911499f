// The text screen as the program speaks to it: a cursor, a current colour, printing
// that wraps at column 80 and scrolls at the bottom row, and key reading.
#pragma once

#include <functional>
#include <string_view>

#include "platform/framebuffer.h"
#include "platform/key.h"
#include "platform/terminal.h"

namespace gux {

// A help topic (1-27; 0 for none) and the page of it to show first (from 1).
struct HelpPlace {
  int topic = 0;
  int page = 1;
  friend constexpr bool operator==(HelpPlace, HelpPlace) = default;
};

class Screen {
 public:
  explicit Screen(Terminal& terminal) : terminal_(terminal) {}

  // Row 1-25, column 1-80.
  void locate(int row, int col);
  // Foreground 0-15, or 16 + c for blinking c; background 0-15.
  void color(int fg, int bg);
  // Writes code page 437 bytes at the cursor in the current colour.
  void print(std::string_view text);
  // print() at a position.
  void print_at(int row, int col, std::string_view text);
  // Moves to column 1 of the next row, scrolling at the bottom.
  void newline();
  // Fills the screen with blanks in the current colour; cursor to row 1, column 1.
  void cls();
  void show_cursor(bool visible) { cursor_.visible = visible; }

  int row() const { return cursor_.row; }
  int col() const { return cursor_.col; }
  // True after a character was written in column 80, until the next one moves on.
  bool wrap_pending() const { return wrap_pending_; }
  int fg() const { return fg_; }
  int bg() const { return bg_; }

  // Shows the screen as it is now and waits for a key.
  Key read_key();
  // Keeps the screen as it is in view for a moment, or until a key is pressed.
  void linger(int milliseconds) { terminal_.linger(frame_, cursor_, milliseconds); }
  // Shows the screen and waits up to `milliseconds` for the key `wanted`; true when it was
  // pressed (and taken). Other keys stay for read_key().
  bool wait_for_key(Key wanted, int milliseconds) {
    return terminal_.wait_for_key(frame_, cursor_, wanted, milliseconds);
  }
  void beep() { terminal_.beep(); }
  void click() { terminal_.click(); }

  // The help key F1 where a screen reads a line: the help of the place the program has set,
  // shown by the viewer the program has given, then this screen again as it was (text,
  // colours, cursor). False, and nothing shown, where there is no help.
  bool show_help();
  void set_help_viewer(std::function<void(HelpPlace)> viewer) { help_viewer_ = std::move(viewer); }
  void set_help_place(HelpPlace place) { help_place_ = place; }
  HelpPlace help_place() const { return help_place_; }

  const Framebuffer& frame() const { return frame_; }
  const CursorState& cursor() const { return cursor_; }
  // Brings the device up to date without waiting for a key (the last screen of a run).
  void present() { terminal_.present(frame_, cursor_); }

 private:
  void put(std::uint8_t ch);
  Cell blank() const;

  Terminal& terminal_;
  Framebuffer frame_;
  CursorState cursor_;
  int fg_ = 7;
  int bg_ = 0;
  // Set after a character is written in column 80: the next one starts a new row.
  bool wrap_pending_ = false;
  std::function<void(HelpPlace)> help_viewer_;
  HelpPlace help_place_;
};

}  // namespace gux
