#include "platform/tty/ncurses_terminal.h"

#include <langinfo.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>
#include <cwchar>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/cp437_ascii.h"
#include "platform/cp437_unicode.h"
#include "platform/tty/curses_api.h"
#include "platform/tty/curses_keys.h"
#include "platform/tty/terminal_type.h"
#include "platform/typed_key.h"
#include "platform/window_view.h"

namespace gux {
namespace {

// read_key() wakes this often to see whether a signal asked the program to end.
constexpr int kPollMs = 100;
// The character Ctrl-Z sends, which stops the program as a job.
constexpr wint_t kCtrlZ = 26;
// The keys wait_for_key keeps for later reads.
constexpr std::size_t kMostTypedAhead = 64;

bool terminal_hung_up() {
  pollfd fd{STDIN_FILENO, POLLIN, 0};
  return poll(&fd, 1, 0) > 0 && (fd.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

// The letters of the alternate character set the terminal has: the first of each pair
// of terminfo's acsc string.
bool has_alternate(char letter) {
  const char* acsc = terminfo_string("acsc");
  if (acsc == nullptr) return false;
  const std::string_view pairs(acsc);
  for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) {
    if (pairs[i] == letter) return true;
  }
  return false;
}

}  // namespace

NcursesTerminal::NcursesTerminal() {
  choose_glyphs();
  wtimeout(stdscr, kPollMs);
  too_small_ = !window_fits();
  if (too_small_) show_size_notice();
}

void NcursesTerminal::choose_glyphs() {
  const char* codeset = nl_langinfo(CODESET);
  utf8_ = std::strcmp(codeset, "UTF-8") == 0;
  for (int code = 0; code < 256; ++code) {
    if (utf8_) {
      const auto glyph = wchar_t(cp437_glyph(std::uint8_t(code)));
      // A glyph the terminal would draw wider or narrower than one column would shift
      // the rest of the row.
      glyphs_[code] = wcwidth(glyph) == 1 ? glyph : L'?';
    } else {
      // No byte above 127 is sent: lines and blocks come from the alternate character
      // set where the terminal has it, everything else is ASCII.
      const NarrowGlyph narrow = narrow_glyph(std::uint8_t(code));
      narrow_glyphs_[code] = narrow.alternate != 0 && has_alternate(narrow.alternate)
                                 ? NCURSES_ACS(narrow.alternate)
                                 : chtype(std::uint8_t(narrow.ascii));
    }
  }
}

bool NcursesTerminal::window_fits() const {
  return getmaxy(stdscr) >= kFewestWindowRows && getmaxx(stdscr) >= kFewestWindowCols;
}

void NcursesTerminal::present(const Framebuffer& frame, const CursorState& cursor) {
  frame_ = frame;
  cursor_ = cursor;
  if (!mode_.active() || too_small_) return;
  draw(false);
}

void NcursesTerminal::draw(bool everything) {
  const int window_rows = getmaxy(stdscr);
  const int first = first_shown_row(window_rows, cursor_);
  const int last = first + shown_row_count(window_rows) - 1;
  // Rows moved up or down by one on a short window: every row shows another one now.
  if (first != drawn_first_row_) everything = true;
  for (int row = first; row <= last; ++row) {
    for (int col = 1; col <= kScreenCols; ++col) {
      const Cell& cell = frame_.at(row, col);
      if (everything || !drawn_valid_ || !(drawn_.at(row, col) == cell)) {
        draw_cell(row - first + 1, col, cell);
      }
    }
  }
  drawn_ = frame_;
  drawn_valid_ = true;
  drawn_first_row_ = first;
  set_cursor_visible(cursor_.visible);
  wmove(stdscr, cursor_.row - first, cursor_.col - 1);
  wrefresh(stdscr);
}

// Draws `cell` at window row `row`, column `col` (from 1).
void NcursesTerminal::draw_cell(int row, int col, const Cell& cell) {
  const ColourDepth depth = mode_.depth();
  const TextStyle style = text_style(cell, depth);
  const wchar_t text[2] = {style.hide_glyph ? L' ' : glyphs_[cell.ch], L'\0'};
  attr_t attrs = A_NORMAL;
  if (style.bold) attrs |= A_BOLD;
  if (style.blink) attrs |= A_BLINK;
  if (style.reverse) attrs |= A_REVERSE;
  const short pair = depth == ColourDepth::kMonochrome
                         ? short{0}
                         : static_cast<short>(colour_pair(style.fg, style.bg, depth));
  if (!utf8_) {
    const chtype glyph =
        style.hide_glyph ? chtype{' '} : static_cast<chtype>(narrow_glyphs_[cell.ch]);
    mvwaddch(stdscr, row - 1, col - 1, glyph | attrs | COLOR_PAIR(pair));
    return;
  }
  cchar_t wide{};
  setcchar(&wide, text, attrs, pair, nullptr);
  // The bottom-right cell reports an error (the cursor cannot move past it) but is drawn.
  mvwadd_wch(stdscr, row - 1, col - 1, &wide);
}

void NcursesTerminal::set_cursor_visible(bool visible) {
  if (cursor_shown_ == int(visible)) return;
  curs_set(visible ? 1 : 0);
  cursor_shown_ = int(visible);
}

void NcursesTerminal::show_size_notice() {
  const std::string size = "This one is " + std::to_string(getmaxx(stdscr)) + " x " +
                           std::to_string(getmaxy(stdscr)) + ".";
  wattrset(stdscr, A_NORMAL);
  werase(stdscr);
  // Each line wraps by itself in a narrow window.
  mvwaddstr(stdscr, 0, 0, "GUX needs a window of at least 80 x 24 characters.");
  waddstr(stdscr, "\n");
  waddstr(stdscr, size.c_str());
  set_cursor_visible(false);
  wrefresh(stdscr);
  drawn_valid_ = false;
}

void NcursesTerminal::on_resize() {
  too_small_ = !window_fits();
  if (too_small_) {
    show_size_notice();
    return;
  }
  wclear(stdscr);  // the next refresh repaints the whole terminal
  draw(true);
}

void NcursesTerminal::end_if_signalled() {
  if (const int sig = CursesMode::pending_signal(); sig != 0) mode_.exit_for_signal(sig);
}

std::optional<Key> NcursesTerminal::next_key() {
  end_if_signalled();
  if (mode_.resume_if_continued()) {
    clearok(curscr, TRUE);  // the shell wrote on the screen while the program was stopped
    on_resize();
  }
  wint_t ch = 0;
  const int got = next_typed(ch);
  end_if_signalled();
  if (got == ERR) {
    // No key within the timeout, or none ever again: a closed terminal is a hang-up.
    if (terminal_hung_up()) mode_.exit_for_signal(SIGHUP);
    return std::nullopt;
  }
  if (got == KEY_CODE_YES && ch == KEY_RESIZE) {
    on_resize();
    return std::nullopt;
  }
  if (got == OK && ch == kCtrlZ) {
    // Raw mode delivers the stop key as a character: the job is stopped as a shell expects.
    if (mode_.suspend()) {
      cursor_shown_ = -1;  // the shell had the cursor shown
      clearok(curscr, TRUE);
      on_resize();
    }
    return std::nullopt;
  }
  if (too_small_) return std::nullopt;  // no key reaches the program until it can see the screen
  if (got == KEY_CODE_YES) return key_from_curses(int(ch));
  if (ch != WEOF) {
    if (auto key = key_from_typed_char(char32_t(ch))) return key;
  }
  // A character the screen cannot hold (code page 437 lacks it) is refused aloud.
  ::beep();
  return std::nullopt;
}

Key NcursesTerminal::read_key() {
  if (!mode_.active()) throw std::logic_error("a key was wanted after the terminal was restored");
  if (!typed_ahead_.empty()) {
    const Key key = typed_ahead_.front();
    typed_ahead_.pop_front();
    return key;
  }
  for (;;) {
    if (const std::optional<Key> key = next_key()) return *key;
  }
}

bool NcursesTerminal::wait_for_key(const Framebuffer& frame, const CursorState& cursor, Key wanted,
                                   int milliseconds) {
  present(frame, cursor);
  if (!mode_.active()) return false;
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    wtimeout(stdscr, int(std::max<long long>(left, 0)));
    const std::optional<Key> key = next_key();
    wtimeout(stdscr, kPollMs);
    if (key && *key == wanted) return true;
    // Keys typed meanwhile are kept for the screens that want them (a bounded number).
    if (key && typed_ahead_.size() < kMostTypedAhead) typed_ahead_.push_back(*key);
    if (left <= 0) return false;
  }
}

int NcursesTerminal::next_typed(wint_t& ch) {
  if (utf8_) return wget_wch(stdscr, &ch);
  // A single-byte character set: each byte is one character of the locale's (ncurses would
  // take a byte that is no character there as the start of a longer one and swallow the
  // keys after it). A byte that stands for no character gives WEOF.
  const int got = wgetch(stdscr);
  if (got == ERR) return ERR;
  if (got >= KEY_MIN) {
    ch = wint_t(got);
    return KEY_CODE_YES;
  }
  ch = btowc(got);
  return OK;
}

void NcursesTerminal::linger(const Framebuffer& frame, const CursorState& cursor,
                             int milliseconds) {
  present(frame, cursor);
  if (!mode_.active() || !typed_ahead_.empty()) return;
  // Waits on the input without reading it, so a key pressed meanwhile is the next one read.
  for (int waited = 0; waited < milliseconds; waited += kPollMs) {
    end_if_signalled();
    pollfd fd{STDIN_FILENO, POLLIN, 0};
    const int ready = poll(&fd, 1, kPollMs);
    if (ready > 0) return;
  }
}

void NcursesTerminal::beep() {
  if (mode_.active()) ::beep();
}

// A terminal has no tone of its own pitch; its bell stands for the click.
void NcursesTerminal::click() {
  if (mode_.active()) ::beep();
}

}  // namespace gux
