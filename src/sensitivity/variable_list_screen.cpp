/*
 * Fills the screen column by column from one running list number, which is both the number shown
 * and the key to the input whose label stands beside it.
 */
#include "sensitivity/variable_list_screen.h"

#include "core/labels.h"
#include "core/number_format.h"
#include "core/variable_list.h"
#include "platform/colours.h"
#include "shell/screen_furniture.h"

namespace gux {

namespace {

constexpr int kRowsPerColumn = 22;

struct ListColumn {
  int number_col;
  int label_col;
  int last_char;  // the label is shown from character 4 to this one
};
// Characters 4 to 28 take 25 columns, so a label from column 6 ends at 30, just before the next
// number at 31. The third column's 13 characters end at 78.
constexpr ListColumn kColumns[] = {{1, 6, 28}, {31, 36, 28}, {61, 66, 16}};

}  // namespace

void show_variable_list(App& app) {
  Screen& screen = app.screen;
  screen.color(colour::kWhite, colour::kBlack);
  screen.cls();
  draw_caption_rule(screen, " List of Variables ");
  for (int c = 0; c < 3; ++c) {
    const ListColumn& column = kColumns[c];
    for (int r = 1; r <= kRowsPerColumn; ++r) {
      // For c = 1 and r = 3 this is 25, shown on row 4.
      const int k = c * kRowsPerColumn + r;
      screen.color(colour::kBlack, colour::kGreen);
      screen.print_at(1 + r, column.number_col, free_format(float(k)));
      screen.color(colour::kWhite, colour::kBlack);
      // A list number is not an input index: entry 5 names V(8).
      const std::string& label = app.labels.input_label(variable_input(k));
      screen.print_at(1 + r, column.label_col, label_piece(label, 4, column.last_char));
    }
  }
  screen.locate(24, 1);
}

}  // namespace gux
