/*
 * Reads one typed line, keeping the answer string and its echo in step: each character added is
 * printed, and each one removed is blanked on the screen by unecho.
 */
#include "platform/line_prompt.h"

#include "platform/key.h"

namespace gux {

namespace {

// Steps the cursor back over the last echoed character and blanks it.
void unecho(Screen& screen) {
  int row = screen.row();
  int col = screen.col();
  // With a wrap pending the cursor still stands on the last echoed character, so it stays;
  // otherwise it steps left, or from row 5, column 1 to row 4, column 80.
  if (!screen.wrap_pending()) {
    if (col > 1) {
      --col;
    } else if (row > 1) {
      --row;
      col = kScreenCols;
    }
  }
  screen.locate(row, col);
  screen.print(" ");
  screen.locate(row, col);
}
}  // namespace

std::string line_prompt(Screen& screen, std::string_view prompt, std::size_t longest,
                        RefusedAnswer refused) {
  screen.print(prompt);
  std::string answer;
  screen.show_cursor(true);
  for (;;) {
    Key key = screen.read_key();
    if (key.is_ext(scan::kF1)) {
      screen.show_help();  // the prompt comes back as it stood, the answer so far with it
      continue;
    }
    if (key.extended) continue;
    if (key.code == ascii::kEnter) {
      // The check sees the answer with its leading blanks, which are dropped only after the loop.
      if (refused == nullptr || !refused(answer)) break;
      screen.beep();
    } else if (key.code == ascii::kBackspace) {
      if (!answer.empty()) {
        answer.pop_back();
        unecho(screen);
      }
    } else if (key.code == ascii::kEsc) {
      while (!answer.empty()) {
        answer.pop_back();
        unecho(screen);
      }
    } else if (key.code >= 32 && answer.size() < longest) {
      answer.push_back(char(key.code));
      screen.print(std::string(1, char(key.code)));
    }
  }
  screen.show_cursor(false);
  // An answer of blanks alone comes back empty.
  std::size_t first = answer.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : answer.substr(first);
}

}  // namespace gux
