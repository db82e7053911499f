// The terminal of the tests: a script of keys in, beeps and clicks counted, and the
// screen as it stood at every key read.
#pragma once

#include <cstddef>
#include <deque>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "platform/terminal.h"

namespace gux {

// Raised when a test's key script runs out: the test fails instead of hanging.
class KeyScriptExhausted : public std::logic_error {
 public:
  KeyScriptExhausted()
      : std::logic_error("the key script ran out: the program wanted another key") {}
};

class MemoryTerminal : public Terminal {
 public:
  // Queues each byte of `text` as a character key ("\r" is Enter).
  MemoryTerminal& type(std::string_view text);
  MemoryTerminal& press(Key key);
  MemoryTerminal& press_ext(int scan) { return press(Key::ext(scan)); }
  MemoryTerminal& enter() { return press(Key::chr(13)); }

  void present(const Framebuffer& frame, const CursorState& cursor) override;
  Key read_key() override;
  void beep() override { ++beeps; }
  void click() override { ++clicks; }
  void linger(const Framebuffer& frame, const CursorState& cursor, int) override {
    present(frame, cursor);
    lingered_frame = frame;
    ++lingers;
  }
  // The wanted key is taken when it is the next of the script (it then counts as read, with
  // the screen as shown); otherwise nothing is taken and the wait is a short real pause, as
  // the program waits on something outside (a print command) meanwhile.
  bool wait_for_key(const Framebuffer& frame, const CursorState& cursor, Key wanted,
                    int milliseconds) override;

  std::size_t keys_left() const { return keys_.size(); }
  // The screen as presented when key n (from 0) was read.
  const Framebuffer& frame_at_key(std::size_t n) const { return frames_.at(n); }
  const CursorState& cursor_at_key(std::size_t n) const { return cursors_.at(n); }
  std::size_t keys_read() const { return frames_.size(); }

  int beeps = 0;
  int clicks = 0;
  int lingers = 0;
  int waits = 0;                       // calls of wait_for_key
  std::vector<Framebuffer> presented;  // every screen brought up to date, in order
  Framebuffer lingered_frame;          // the screen the last linger kept in view

 private:
  std::deque<Key> keys_;
  Framebuffer last_frame_;
  CursorState last_cursor_;
  std::vector<Framebuffer> frames_;
  std::vector<CursorState> cursors_;
};

}  // namespace gux
