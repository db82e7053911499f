/*
 * Asks where a table should go and returns a code with, for a file, its name. The typed answer is
 * reduced to a known code, then screen and printer return at once, while the file codes go on to a
 * name and the replace question. The menu repeats only while the name comes back blank. Refusing
 * to replace a file gives the same empty result as choosing 0, which ends the run in table_run.
 */
#include "output/destination_menu.h"

#include <string>

#include "core/help_places.h"
#include "core/number_reading.h"
#include "core/numeric_prompt.h"
#include "files/existence_test.h"
#include "files/file_prompt.h"
#include "platform/colours.h"
#include "platform/help_place.h"
#include "shell/error_handling.h"
#include "shell/screen_furniture.h"

namespace gux {

namespace {

// The comparison is exact, with no rounding: "2abc" reads 2 and passes, 2.5 matches no code and
// counts as 0. The cast to int in destination_menu therefore loses nothing.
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

}  // namespace

float read_selection(Screen& screen) {
  screen.color(colour::kYellow, colour::kBlack);
  const std::string answer = number_line_prompt(screen, "Enter your selection: ");
  screen.color(colour::kWhite, colour::kBlack);
  screen.newline();
  return read_number(answer);
}

bool may_write_file(App& app, const std::string& name) {
  Screen& screen = app.screen;
  screen.newline();
  const bool exists = existence_test(name);
  // Armed after the existence test, so that test still runs under the handling in force before,
  // and armed for a new file too, as the writing that follows needs it.
  arm_continuing_handling(app);
  if (!exists) return true;
  screen.newline();
  return ask_replace(screen, name);
}

Destination destination_menu(App& app) {
  Screen& screen = app.screen;
  const HelpPlaceScope help(screen, help::help_place_of(help::HelpScreen::kTableDestination));
  Destination chosen;
  for (;;) {
    draw_menu(screen);
    const float answer = read_selection(screen);
    chosen.code = is_destination(answer) ? int(answer) : destination::kNone;

    // The file name is still empty here even after a repeated menu, since only an empty name leads
    // back to it.
    if (chosen.code == destination::kNone || chosen.code == destination::kScreen) return chosen;
    if (chosen.code == destination::kPrinter) {
      show_working_notice(screen);
      return chosen;
    }
    screen.newline();
    chosen.file_name = read_file_name(screen, chosen.code == destination::kTextFile
                                                  ? "Table to be saved (ASCII text file): "
                                                  : "Table to be saved (delimited ASCII format): ");
    if (!chosen.file_name.empty()) break;  // Enter alone (or blanks): the menu again
  }
  if (!may_write_file(app, chosen.file_name)) return {};
  show_working_notice(screen);
  return chosen;
}

}  // namespace gux
