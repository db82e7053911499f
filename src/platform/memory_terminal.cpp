/*
 * Plays a queue of scripted keys and records the last presented screen and cursor at each read, so
 * one index fits a key and both records. A read that finds no key still records them before it
 * throws.
 */
#include "platform/memory_terminal.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace gux {

MemoryTerminal& MemoryTerminal::type(std::string_view text) {
  for (char c : text) keys_.push_back(Key::chr(static_cast<unsigned char>(c)));
  return *this;
}

MemoryTerminal& MemoryTerminal::press(Key key) {
  keys_.push_back(key);
  return *this;
}

void MemoryTerminal::present(const Framebuffer& frame, const CursorState& cursor) {
  last_frame_ = frame;
  last_cursor_ = cursor;
  presented.push_back(frame);
}

Key MemoryTerminal::read_key() {
  frames_.push_back(last_frame_);
  cursors_.push_back(last_cursor_);
  if (keys_.empty()) throw KeyScriptExhausted();
  Key k = keys_.front();
  keys_.pop_front();
  return k;
}

bool MemoryTerminal::wait_for_key(const Framebuffer& frame, const CursorState& cursor, Key wanted,
                                  int milliseconds) {
  present(frame, cursor);
  ++waits;
  if (!keys_.empty() && keys_.front() == wanted) {
    // Taken through read_key so that this key gets its screen record too.
    read_key();
    return true;
  }
  // Sleeps at most 5 milliseconds, however long the caller asks for.
  std::this_thread::sleep_for(std::chrono::milliseconds(std::min(milliseconds, 5)));
  return false;
}

}  // namespace gux
