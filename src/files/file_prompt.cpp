/*
 * Puts the file-name and Replace questions on the screen and reads the answers through the line
 * prompt. ask_in_prompt_area prepares the area itself before read_file_name takes over, whereas
 * ask_replace writes wherever the cursor stands, so its caller must place it first.
 */
#include "files/file_prompt.h"

#include <climits>

#include "platform/line_prompt.h"
#include "platform/os_file.h"
#include "shell/prompt_area.h"

namespace gux {

namespace {
// PATH_MAX counts the closing NUL: a name of this many characters is already too long.
constexpr std::size_t kLongestFileName = PATH_MAX;
}  // namespace

std::string read_file_name(Screen& screen, std::string_view prompt) {
  std::string name = line_prompt(screen, prompt, kLongestFileName);
  // For blanks alone the search gives npos, and npos + 1 wraps to 0, so the whole name is erased.
  name.erase(name.find_last_not_of(' ') + 1);
  return name;
}

std::string ask_in_prompt_area(Screen& screen, std::string_view question) {
  prepare_prompt_area(screen);
  screen.print(question);
  screen.newline();
  screen.locate(22, 2);
  return read_file_name(screen, " ");
}

std::string upper_case(std::string_view name) {
  std::string out(name);
  // Bytes outside a to z stay as they are, so multi-byte UTF-8 characters survive intact.
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return out;
}

std::string name_to_replace(const std::string& name) {
  return other_case_exists(name) ? name : upper_case(name);
}

bool ask_replace(Screen& screen, const std::string& name) {
  screen.beep();
  screen.print("Replace " + name_to_replace(name) + "? (Y/N) ");
  const std::string answer = line_prompt(screen, " ");
  return answer == "Y" || answer == "y";
}

}  // namespace gux
