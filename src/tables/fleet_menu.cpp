/*
 * Runs the fleet menu as a loop that draws the screen, reads a selection and starts the editor or
 * the computation. The list lives in app.shell.fleet, where the editor stores its cells and the
 * drawing reads them.
 */
#include "tables/fleet_menu.h"

#include "core/help_places.h"
#include "core/number_format.h"
#include "output/destination_menu.h"
#include "platform/box_drawing.h"
#include "platform/colours.h"
#include "platform/help_place.h"
#include "shell/error_handling.h"
#include "shell/screen_furniture.h"
#include "tables/fleet_editor.h"
#include "tables/fleet_pass.h"

namespace gux {

void draw_fleet_screen(App& app) {
  Screen& screen = app.screen;
  screen.color(colour::kWhite, colour::kBlack);
  screen.cls();
  draw_caption_rule(screen, " Vehicle Fleet Table ");
  screen.print_at(3, 1, "Vehicle  Filename");
  screen.print_at(3, 50, "Average Daily Traffic (ADT)");
  for (int i = 1; i <= kFleetListRows; ++i) {
    const FleetListRow& row = app.shell.fleet[size_t(i - 1)];
    // List row 1 stands on screen row 5 and row 10 on row 14, just above the rule. The editor
    // works in place with the same offset and columns 10 and 55, so both must change together.
    screen.print_at(i + 4, 2, free_format(float(i)));
    screen.print_at(i + 4, 10, row.file_name);
    screen.print_at(i + 4, 55, row.adt);
  }
  screen.color(colour::kRed, colour::kBlack);
  draw_horizontal_rule(screen, 15, 1, 79);
  screen.color(colour::kWhite, colour::kBlack);
  screen.print_at(16, 1, "Your options are:");
  screen.print_at(18, 1, " 1) Edit filenames and Average Daily Traffic (ADT)");
  screen.print_at(19, 1, " 2) Compute the Vehicle Fleet Table ");
  screen.print_at(21, 1, " 0) Return to the Main Menu ");
  screen.locate(23, 1);
}

void vehicle_fleet_table(App& app) {
  // Named so that it lasts until the function returns, through editing and computing too.
  const HelpPlaceScope help(app.screen, help::help_place_of(help::HelpScreen::kFleetTable));
  arm_continuing_handling(app);
  for (;;) {
    // Redrawn on each turn because the editor's key guide replaces the options.
    draw_fleet_screen(app);
    const float choice = read_selection(app.screen);
    if (choice == 1) {
      edit_fleet_list(app);
    } else if (choice == 2) {
      compute_fleet_table(app);
    } else {
      // Not just 0 leaves: a choice of 3 or 1.5 would end the loop too.
      return;
    }
  }
}

}  // namespace gux
