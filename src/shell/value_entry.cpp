#include "shell/value_entry.h"

#include <cmath>
#include <string>

#include "core/entry_follow_ups.h"
#include "core/input_ranges.h"
#include "core/item_table.h"
#include "core/labels.h"
#include "core/number_format.h"
#include "core/number_reading.h"
#include "core/numeric_prompt.h"
#include "platform/colours.h"
#include "shell/prompt_area.h"

namespace gux {

namespace {

// Tab to column n with the screen's cursor: blanks up to column n, after a line end
// when the cursor is already past it.
void tab_to(Screen& screen, int n) {
  int col = screen.wrap_pending() ? kScreenCols + 1 : screen.col();
  if (col > n) {
    screen.newline();
    col = 1;
  }
  screen.print(std::string(n - col, ' '));
}

// The picture of the entry line for a label code; nullptr for a label-only line.
const char* entry_picture(char code) {
  switch (code) {
    case '*':
      return nullptr;
    case 'I':
      return "##############";
    case 'D':
      return "###########.##_ D";
    default:
      return "###########.##";
  }
}

// Steps 2 to 4 of the dialog: the label, the current value and the answer.
float ask_value(App& app, int index) {
  Screen& screen = app.screen;
  const std::string& label = app.labels.input_label(index);
  prepare_prompt_area(screen);
  screen.color(colour::kWhite, colour::kBlack);
  screen.print(screen_text(label));
  if (const char* picture = entry_picture(label_code(label))) {
    tab_to(screen, 62);
    screen.print(format_picture(picture, app.data.v(index)));
  }
  screen.color(colour::kYellow, colour::kBlack);
  screen.locate(22, 3);
  std::string answer = number_line_prompt(screen, "Enter new value (<Enter> to use same value): ");
  return answer.empty() ? app.data.v(index) : read_typed_value(answer);
}

void show_refusal(Screen& screen, const char* message) {
  screen.beep();
  prepare_prompt_area(screen);
  screen.color(colour::kWhite, colour::kBlack);
  screen.print(std::string("Value out of range. ") + message);
  screen.color(colour::blinking(colour::kYellow), colour::kBlack);
  screen.print_at(22, 25, "Press <Enter> to try again");
  screen.read_key();
  screen.color(colour::kWhite, colour::kBlack);
}

}  // namespace

bool is_whole_number(float x) {
  return std::isfinite(x) && x == std::floor(x);
}

void value_entry_dialog(App& app, float k) {
  const int page = app.shell.input_page;
  if (!is_whole_number(k) || k < 1 || k > kLinesPerPage) return;
  const int index = item_index(page, int(k));
  if (index == 0) return;

  float value = ask_value(app, index);
  if (page == 1) {
    // The dialog cannot be left until the value is accepted, the current one included.
    while (const char* message = range_message(index, value)) {
      show_refusal(app.screen, message);
      value = ask_value(app, index);
    }
  }
  // Only page 1 has follow-ups; a value kept as it was (Enter alone, or the same number
  // typed) derives nothing.
  enter_value(app.data, index, value);
}

}  // namespace gux
