#include "sensitivity/range_dialog.h"

#include "core/labels.h"
#include "core/numeric_prompt.h"
#include "platform/colours.h"
#include "shell/prompt_area.h"

namespace gux {

namespace {

// Rows 1 to 6 of every range dialog; the cursor stays after the maximum.
VariableRange minimum_and_maximum(App& app, int p) {
  Screen& screen = app.screen;
  screen.color(colour::kWhite, colour::kBlack);
  screen.cls();
  screen.newline();
  screen.print("For: " + label_piece(app.labels.input_label(p), 4, 63));
  screen.newline();
  screen.newline();
  VariableRange range;
  range.minimum = numeric_prompt(screen, "Enter minimum value: ");
  screen.newline();
  screen.newline();
  range.maximum = numeric_prompt(screen, "Enter maximum value: ");
  return range;
}

// The interval, asked until the row loop it gives ends within the row limit. A range that
// gives no rows is taken with any interval: its table has headings and nothing more.
float accepted_interval(Screen& screen, const VariableRange& range) {
  const int prompt_row = screen.row();
  const int note_row = prompt_row - 1;  // the empty row between maximum and interval
  for (;;) {
    const float interval = numeric_prompt(screen, "Enter interval: ");
    const RangeRefusal refusal = refuse_range(range.minimum, range.maximum, interval);
    if (refusal == RangeRefusal::kNone) {
      const int row = screen.row();
      const int col = screen.col();
      clear_rows(screen, note_row, note_row);
      screen.locate(row, col);
      return interval;
    }
    screen.beep();
    clear_rows(screen, note_row, kScreenRows);
    screen.color(colour::kYellow, colour::kBlack);
    screen.print_at(note_row, 1, refusal_note(refusal));
    screen.color(colour::kWhite, colour::kBlack);
    screen.locate(prompt_row, 1);
  }
}

}  // namespace

VariableRange range_dialog(App& app, int p) {
  return minimum_and_maximum(app, p);
}

SensitivityRange table_range_dialog(App& app, int p) {
  Screen& screen = app.screen;
  const VariableRange range = minimum_and_maximum(app, p);
  screen.newline();
  screen.newline();
  const float interval = accepted_interval(screen, range);
  screen.newline();
  screen.newline();
  const float comparison = numeric_prompt(screen, "Enter comparison value: ");
  return SensitivityRange{range.minimum, range.maximum, interval, comparison};
}

std::optional<MatrixChoices> choose_matrix_variables(App& app) {
  MatrixChoices choices;
  const auto first =
      choose_variable(app, "Enter FIRST variable number: ", VariablePromptStyle::kChartAndMatrix);
  if (!first) return std::nullopt;
  choices.first = *first;
  choices.first_range = range_dialog(app, first->input);
  const auto second = choose_second_variable(app, "Enter SECOND variable number: ", *first);
  if (!second) return std::nullopt;
  choices.second = *second;
  choices.second_range = range_dialog(app, second->input);
  return choices;
}

}  // namespace gux
