#include "output/destination_menu.h"

#include <string>

#include "core/number_reading.h"
#include "files/existence_test.h"
#include "files/file_prompt.h"
#include "output/screen_furniture.h"
#include "platform/colours.h"
#include "platform/line_prompt.h"
#include "shell/error_handling.h"

namespace gux {

namespace {

bool is_destination(float code) {
  return code == destination::kScreen || code == destination::kPrinter ||
         code == destination::kTextFile || code == destination::kDelimitedFile ||
         code == destination::kUnlisted;
}

void draw_menu(Screen& screen) {
  draw_option_menu(
      screen, " Destination ",
      {"    1) Display the table", "    2) Print the table",
       "    3) Save the table (ASCII text file)", "    4) Save the table (delimited ASCII format)",
       "", "    0) Return to the Main Menu"},
      14);
}

// The Replace question for a file that exists; true for the answer Y or y.
bool confirm_replace(Screen& screen, const std::string& name) {
  screen.newline();
  return ask_replace(screen, name);
}

}  // namespace

float read_selection(Screen& screen) {
  screen.color(colour::kYellow, colour::kBlack);
  const std::string answer = line_prompt(screen, "Enter your selection: ");
  screen.color(colour::kWhite, colour::kBlack);
  screen.newline();
  return read_number(answer);
}

bool no_file_name(std::string_view answer) {
  return answer.find_first_not_of(' ') == std::string_view::npos;
}

void destination_menu(App& app) {
  Screen& screen = app.screen;
  ShellState& shell = app.shell;
  std::string name;
  for (;;) {
    draw_menu(screen);
    const float code = read_selection(screen);
    shell.destination = is_destination(code) ? code : float(destination::kNone);

    if (shell.destination == destination::kNone) return;
    if (shell.destination == destination::kScreen) {
      shell.output_device = "scrn:";
      return;
    }
    if (shell.destination == destination::kPrinter) {
      shell.output_device = "lpt1:";
      show_working_notice(screen);
      return;
    }
    screen.newline();
    name = read_file_name(screen, shell.destination == destination::kTextFile
                                      ? "Table to be saved (ASCII text file): "
                                      : "Table to be saved (delimited ASCII format): ");
    if (!no_file_name(name)) break;
  }
  shell.output_device = name;
  screen.newline();
  const bool exists = existence_test(app, shell.output_device);
  arm_continuing_handling(app);
  if (exists && !confirm_replace(screen, shell.output_device)) {
    shell.destination = destination::kNone;
    return;
  }
  show_working_notice(screen);
}

}  // namespace gux
