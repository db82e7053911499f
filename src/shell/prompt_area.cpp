/*
 * Blanks parts of the screen for questions and redraws, and reads yes/no answers.
 */
#include "shell/prompt_area.h"
#include "platform/colours.h"

#include <string>

namespace gux {

void prepare_prompt_area(Screen& screen) {
  screen.color(colour::kBlack, colour::kBlack);
  // 77 blanks from column 2 end at 78, which spares the menu frame in columns 1 and 79.
  for (int row = 21; row <= 22; ++row) screen.print_at(row, 2, std::string(77, ' '));
  screen.color(colour::kYellow, colour::kBlack);
  screen.locate(21, 3);
}

bool answered_yes(std::string_view answer) {
  // Enter alone counts as no.
  return !answer.empty() && (answer[0] == 'Y' || answer[0] == 'y');
}

void clear_rows(Screen& screen, int a, int b) {
  screen.color(colour::kBlack, colour::kBlack);
  for (int row = a; row <= b; ++row) screen.print_at(row, 1, std::string(80, ' '));
  screen.color(colour::kWhite, colour::kBlack);
}

}  // namespace gux
