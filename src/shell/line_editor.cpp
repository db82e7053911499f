/*
 * Edits a fixed-length string in place, redrawing it before each key is read. A key is tried first
 * as an ending key, then as help, and only then as an edit of the field, which works directly on
 * the caller's string.
 */
#include "shell/line_editor.h"

#include <optional>

#include "platform/key.h"

namespace gux {

namespace {

// An empty result means that the key does not end the editing; Enter is 0, so the code itself
// cannot signal that.
std::optional<int> exit_code(Key key) {
  if (key.is_char(ascii::kEnter)) return kEditEnter;
  if (key.is_ext(scan::kUp)) return kEditUp;
  if (key.is_ext(scan::kDown)) return kEditDown;
  if (key.is_char(ascii::kEsc)) return kEditEsc;
  if (key.is_ext(scan::kPgUp)) return kEditPgUp;
  if (key.is_ext(scan::kPgDn)) return kEditPgDn;
  if (key.is_char(ascii::kTab)) return kEditTab;
  return std::nullopt;
}

// Each edit keeps text at exactly length characters. The offset reaches length only by typing in
// the last column; the cursor keys stop one short of it.
struct Field {
  std::string& text;
  int length;
  int p = 0;  // cursor offset, 0 to length
  bool insert = true;

  int last() const { return length > 0 ? length - 1 : 0; }

  // Removes the character at offset i and closes the gap with a blank at the end.
  void remove_at(int i) {
    text.erase(std::size_t(i), 1);
    text.push_back(' ');
  }

  // Returns false when the key has no meaning here (the caller clicks).
  bool act(Key key) {
    if (key.extended) {
      switch (key.code) {
        case scan::kInsert:
          insert = !insert;
          return true;
        case scan::kDelete:
          if (p < length) remove_at(p);
          return true;
        case scan::kHome:
          p = 0;
          return true;
        case scan::kEnd:
          p = last();
          return true;
        case scan::kLeft:
          if (p > 0) --p;
          return true;
        case scan::kRight:
          if (p < length - 1) ++p;
          return true;
        default:
          return false;
      }
    }
    if (key.code == ascii::kBackspace) {
      // The cursor steps back first: in "ABC" with p = 2, B goes and "AC " is left with p = 1.
      if (p > 0) remove_at(--p);
      return true;
    }
    if (key.code < 32) return false;
    // A character typed past the last column changes nothing.
    if (p >= length) return false;
    // Inserting pushes the last character out: X typed at p = 1 turns "ABCD" into "AXBC".
    if (insert) {
      text.insert(std::size_t(p), 1, char(key.code));
      text.pop_back();
    } else {
      text[std::size_t(p)] = char(key.code);
    }
    ++p;
    return true;
  }
};

}  // namespace

int edit_line(Screen& screen, std::string& text, FirstKey first, RefusedAnswer refused) {
  const int row = screen.row();
  const int col = screen.col();
  Field field{text, int(text.size())};
  int code = 0;
  // The continue statements also clear first_key, so a refused ending key or F1 uses up the chance
  // to replace the text.
  for (bool first_key = true;; first_key = false) {
    screen.show_cursor(false);
    screen.locate(row, col);
    screen.print(text);
    screen.locate(row, col + field.p);
    screen.show_cursor(true);
    Key key = screen.read_key();
    if (std::optional<int> exit = exit_code(key)) {
      // The test gets the whole field, padding blanks included.
      if (refused == nullptr || !refused(text)) {
        code = *exit;
        break;
      }
      screen.beep();
      continue;
    }
    // When no help is shown, F1 falls through to the field, which does not know it, and clicks.
    if (key.is_ext(scan::kF1) && screen.show_help()) continue;
    // Blanking keeps the length, and p is still 0, so the character lands in the first column.
    if (first_key && first == FirstKey::kReplaces && !key.extended && key.code >= 32) {
      text.assign(text.size(), ' ');
    }
    if (!field.act(key)) screen.click();
  }
  screen.show_cursor(false);
  screen.locate(22, 2);
  return code;
}

}  // namespace gux
