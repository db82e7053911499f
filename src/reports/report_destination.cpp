#include "reports/report_destination.h"

#include <string>

#include "files/existence_test.h"
#include "files/file_prompt.h"
#include "output/destination_menu.h"
#include "output/screen_furniture.h"
#include "shell/error_handling.h"

namespace gux {

namespace {

// The answers: 1 prints, 2 saves to a file.
constexpr float kSave = 2;

void draw_menu(Screen& screen) {
  draw_option_menu(screen, " Destination ",
                   {"    1) Print the report", "    2) Save the report (ASCII text file)", "",
                    "    0) Return to the Main Menu"},
                   12);
}

// The Replace question for a report file that exists; true for the answer Y or y.
bool confirm_replace(Screen& screen, const std::string& name) {
  screen.newline();
  return ask_replace(screen, name);
}

}  // namespace

bool saves_to_file(const App& app) {
  return app.shell.destination == kSave;
}

bool report_destination_menu(App& app) {
  Screen& screen = app.screen;
  std::string name;
  for (;;) {
    draw_menu(screen);
    const float answer = read_selection(screen);
    app.shell.destination = answer;
    if (!(answer > 0) || answer > kSave) return false;
    if (answer != kSave) return true;  // the printer, for 1 and for an answer such as 1.5

    screen.newline();
    name = read_file_name(screen, "Report to be saved (ASCII text file): ");
    if (!no_file_name(name)) break;  // Enter alone: the menu again
  }
  screen.newline();
  app.shell.output_device = name;
  const bool exists = existence_test(app, name);
  arm_continuing_handling(app);
  return !exists || confirm_replace(screen, name);
}

}  // namespace gux
