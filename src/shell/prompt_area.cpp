#include "shell/prompt_area.h"

#include <string>

namespace gux {

void prepare_prompt_area(Screen& screen) {
  screen.color(0, 0);
  for (int row = 21; row <= 22; ++row) screen.print_at(row, 2, std::string(77, ' '));
  screen.color(14, 0);
  screen.locate(21, 3);
}

bool answered_yes(std::string_view answer) {
  return !answer.empty() && (answer[0] == 'Y' || answer[0] == 'y');
}

void clear_rows(Screen& screen, int a, int b) {
  screen.color(0, 0);
  for (int row = a; row <= b; ++row) screen.print_at(row, 1, std::string(80, ' '));
  screen.color(15, 0);
}

}  // namespace gux
