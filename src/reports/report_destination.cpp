#include "reports/report_destination.h"

#include <string>

#include "core/help_places.h"
#include "files/file_prompt.h"
#include "output/destination_menu.h"
#include "platform/help_place.h"
#include "shell/error_handling.h"
#include "shell/screen_furniture.h"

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

}  // namespace

bool ReportDestination::saves_to_file() const {
  return answer == kSave;
}

std::optional<ReportDestination> report_destination_menu(App& app) {
  Screen& screen = app.screen;
  const HelpPlaceScope help(screen, help::help_place_of(help::HelpScreen::kReportDestination));
  ReportDestination chosen;
  for (;;) {
    draw_menu(screen);
    chosen.answer = read_selection(screen);
    if (!(chosen.answer > 0) || chosen.answer > kSave) return std::nullopt;
    if (!chosen.saves_to_file()) return chosen;  // the printer, for 1 and an answer such as 1.5

    screen.newline();
    chosen.file_name = read_file_name(screen, "Report to be saved (ASCII text file): ");
    if (!chosen.file_name.empty()) break;  // Enter alone: the menu again
  }
  if (!may_write_file(app, chosen.file_name)) return std::nullopt;
  return chosen;
}

}  // namespace gux
