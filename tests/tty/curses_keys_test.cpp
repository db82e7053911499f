// Keys decoded by ncurses from the bytes a terminal sends, on a pseudo-terminal of the
// test's own with a chosen terminal type.
#include "platform/tty/curses_keys.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/tty/curses_api.h"
#include "platform/typed_key.h"

namespace gux {
namespace {

// An ncurses screen in the program's key mode on the slave side of a pseudo-terminal;
// what the test writes to the master side arrives as typed.
class PtyScreen {
  static constexpr char kEndMark = '\x01';

 public:
  explicit PtyScreen(const char* term) {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) return;
    const int slave = open(ptsname(master_), O_RDWR | O_NOCTTY);
    if (slave < 0) return;
    in_ = fdopen(slave, "r");
    out_ = fdopen(dup(slave), "w");
    if (in_ == nullptr || out_ == nullptr) return;
    screen_ = newterm(term, out_, in_);
    if (screen_ == nullptr) return;
    raw();
    noecho();
    keypad(stdscr, TRUE);
  }
  ~PtyScreen() {
    if (screen_ != nullptr) {
      endwin();
      delscreen(screen_);
    }
    if (out_ != nullptr) std::fclose(out_);
    if (in_ != nullptr) std::fclose(in_);
    if (master_ >= 0) close(master_);
  }
  PtyScreen(const PtyScreen&) = delete;
  PtyScreen& operator=(const PtyScreen&) = delete;

  bool ok() const { return screen_ != nullptr; }

  // Sends the bytes at once, as a terminal sends one key, and returns the keys read
  // from them as the program reads them. A Ctrl-A sent with them marks their end, so
  // no wait for more is needed, and it settles an Esc as the key it is.
  std::vector<Key> keys_for(const std::string& bytes) {
    const std::string sent = bytes + kEndMark;
    std::vector<Key> keys;
    if (write(master_, sent.data(), sent.size()) != ssize_t(sent.size())) return keys;
    wtimeout(stdscr, 10000);  // a bound for a busy machine, never reached when passing
    for (;;) {
      wint_t ch = 0;
      const int got = wget_wch(stdscr, &ch);
      if (got == ERR || (got == OK && ch == wint_t(kEndMark))) break;
      if (got == KEY_CODE_YES) {
        keys.push_back(key_from_curses(int(ch)));
      } else if (auto key = key_from_typed_char(char32_t(ch))) {
        keys.push_back(*key);
      }
    }
    return keys;
  }

 private:
  int master_ = -1;
  std::FILE* in_ = nullptr;
  std::FILE* out_ = nullptr;
  ::screen* screen_ = nullptr;
};

const Key kHome = Key::ext(scan::kHome);
const Key kEnd = Key::ext(scan::kEnd);

struct Case {
  const char* bytes;
  const char* term;  // a terminal type whose description lacks the sequence, or gives it
                     // to another key
  Key key;
};

const Case kCases[] = {
    {"\x1b[1~", "xterm-256color", kHome},  // tmux and screen under an xterm TERM
    {"\x1b[4~", "xterm-256color", kEnd},
    {"\x1b[1~", "vt220", kHome},           // the description calls it Find
    {"\x1b[4~", "vt220", kEnd},            // and this Select
    {"\x1b[7~", "xterm-256color", kHome},  // rxvt's
    {"\x1b[8~", "screen", kEnd},
    {"\x1b[H", "screen", kHome},  // xterm's in normal cursor mode
    {"\x1b[F", "xterm-256color", kEnd},
    {"\x1bOH", "screen", kHome},  // xterm's in application mode
    {"\x1bOF", "screen", kEnd},
};

std::string shown(const char* bytes) {
  std::string s(bytes);
  return "ESC " + s.substr(1);
}

TEST(CursesKeys, CommonHomeAndEndSequencesAreHomeAndEndUnderAnyTerminalType) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(shown(c.bytes) + " under TERM=" + c.term);
    PtyScreen pty(c.term);
    ASSERT_TRUE(pty.ok());
    // The description alone does not make the key of it, or the case proves nothing.
    ASSERT_NE(pty.keys_for(c.bytes), std::vector<Key>{c.key});
    add_common_home_end_keys();
    EXPECT_EQ(pty.keys_for(c.bytes), std::vector<Key>{c.key});
    // A lone Esc is still Esc, and the description's own keys still work.
    EXPECT_EQ(pty.keys_for("\x1b"), std::vector<Key>{Key::chr(ascii::kEsc)});
    const char* up = tigetstr("kcuu1");
    ASSERT_TRUE(up != nullptr && up != reinterpret_cast<char*>(-1));
    EXPECT_EQ(pty.keys_for(up), std::vector<Key>{Key::ext(scan::kUp)});
  }
}

}  // namespace
}  // namespace gux
