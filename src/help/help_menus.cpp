#include "help/help_menus.h"

#include <cmath>
#include <initializer_list>
#include <string_view>

#include "core/number_reading.h"
#include "core/numeric_prompt.h"
#include "platform/colours.h"
#include "platform/help_place.h"
#include "shell/screen_furniture.h"

namespace gux::help {

namespace {

// The menu screen: the red caption rule with the title, two empty rows, the lines, and
// the selection read as a number. A selection not above 0 or above `highest` counts as 0.
float menu_selection(Screen& screen, std::string_view title,
                     std::initializer_list<std::string_view> lines, int highest) {
  screen.color(colour::kWhite, colour::kBlack);
  screen.cls();
  draw_caption_rule(screen, title);
  screen.locate(4, 1);
  for (std::string_view line : lines) {
    screen.print(line);
    screen.newline();
  }
  const float n = read_number(number_line_prompt(screen, "Enter your selection: "));
  return n > 0 && n <= float(highest) ? n : 0.0f;
}

// The topic of a whole selection 1 to `highest`, or 0 for a fraction, which shows the
// menu again.
int whole(float n) {
  return n == std::floor(n) ? int(n) : 0;
}

// A menu of topics until 0: selection n shows topic n + `before_first`.
void topics_menu(HelpSession& help, std::string_view title,
                 std::initializer_list<std::string_view> lines, int highest, int before_first) {
  help.leave_submenu = false;
  while (!help.leave_submenu) {
    const float n = menu_selection(help.app.screen, title, lines, highest);
    if (n == 0) {
      help.leave_submenu = true;
    } else if (const int item = whole(n)) {
      show_topic(help, item + before_first);
    }
  }
}

void main_menu_options(HelpSession& help) {
  topics_menu(help, " Main Menu Options ",
              {"The topics are:", "", "   1) Input Data for the Current Screen",
               "   2) Modify the Data Displayed", "   3) Save the Input Data",
               "   4) Load Input Data from Disk", "   5) Compute and Display the Results",
               "   6) Display the Input Data", "   7) Enter a Title for Reports and Tables",
               "   8) Create Reports", "   9) Create Tables", "  10) List Files on Disk",
               "  11) Set All Input Variables to Zero", "  12) Quit the Program", "",
               "   0) Return to the Instructions Menu", ""},
              12, 2);
}

void input_data_menu(HelpSession& help) {
  topics_menu(
      help, " The Input Data ",
      {"The topics are:", "", "   1) Roadway Characteristics", "   2) Vehicle Selection",
       "   3) Vehicle Characteristics", "   4) Tire Wear Data",
       "   5) Vehicle Utilization Information", "   6) Unit Costs", "   7) Additional Coefficients",
       "   8) Additional Options", "", "   0) Return to Instructions Menu", ""},
      8, 14);
}

}  // namespace

void instructions_menu(HelpSession& help) {
  const HelpPlaceScope no_help(help.app.screen, {});  // F1 in the help's menus does nothing
  help.leave_instructions = false;
  while (!help.leave_instructions) {
    const float n =
        menu_selection(help.app.screen, " Program Instructions ",
                       {"Table of contents:", "", "   1) Installing ZEM-GUX on Your Computer",
                        "   2) Using the Program", "   3) Main Menu Options",
                        "   4) The Input Data", "   5) The Results", "   6) References",
                        "   7) Product Support", "", "   0) Return to the Main Menu", ""},
                       7);
    switch (whole(n)) {
      case 0:
        if (n == 0) help.leave_instructions = true;
        break;  // a fraction shows the menu again
      case 1:
        show_topic(help, 1);
        break;
      case 2:
        show_topic(help, 2);
        break;
      case 3:
        main_menu_options(help);
        break;
      case 4:
        input_data_menu(help);
        break;
      default:  // 5 to 7: the results, the references, product support
        show_topic(help, whole(n) + 18);
        break;
    }
  }
}

}  // namespace gux::help
