#include "files/file_prompt.h"

#include "platform/line_prompt.h"
#include "shell/prompt_area.h"

namespace gux {

std::string ask_in_prompt_area(Screen& screen, std::string_view question) {
  prepare_prompt_area(screen);
  screen.print(question);
  screen.newline();
  screen.locate(22, 2);
  // Blanks typed after a name are never part of it: "road1 " saves road1.GUX.
  std::string answer = line_prompt(screen, " ");
  answer.erase(answer.find_last_not_of(' ') + 1);
  return answer;
}

std::string upper_case(std::string_view name) {
  std::string out(name);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return out;
}

bool ask_replace(Screen& screen, const std::string& name) {
  screen.beep();
  screen.print("Replace " + upper_case(name) + "? (Y/N) ");
  const std::string answer = line_prompt(screen, " ");
  return answer == "Y" || answer == "y";
}

}  // namespace gux
