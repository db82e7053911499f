/*
 * Guards the tables behind two input tests, then loops between drawing the menu, reading a number
 * and calling the function that the caller's map holds for it. Control comes back here after each
 * table, so the menu is drawn afresh over whatever the table left on the screen.
 */
#include "tables/tables_menu.h"

#include <cmath>

#include "core/data_set.h"
#include "core/help_places.h"
#include "output/destination_menu.h"
#include "platform/help_place.h"
#include "shell/notes.h"
#include "shell/screen_furniture.h"

namespace gux {

namespace {

constexpr int kFirstChoice = 1, kLastChoice = 6;

void draw_tables_menu(Screen& screen) {
  draw_option_menu(
      screen, " Tables ",
      {"   1) Roughness Sensitivity Table", "   2) One Variable Sensitivity Table",
       "   3) One Variable Sensitivity Chart", "   4) Two Variables Sensitivity Matrix",
       "   5) Vehicle Fleet Operating Costs Table", "   6) Vehicle Operating Costs Coefficients",
       "", "   0) Return to the Main Menu"},
      15);
}

}  // namespace

void tables_menu(App& app, const TableChoices& choices) {
  if (!inputs_complete(app.data)) {
    incomplete_input_note(app);
    return;
  }
  if (fixed_speed_missing(app.data.v)) {
    speed_note(app);
    return;
  }
  const HelpPlaceScope help(app.screen, help::help_place_of(help::HelpScreen::kTablesMenu));
  for (;;) {
    draw_tables_menu(app.screen);
    const float choice = read_selection(app.screen);
    // Written as a negated range so that a NaN also leaves. An answer of 0.5 returns here, while
    // 2.5 passes and is sent round again by the next test.
    if (!(choice >= kFirstChoice && choice <= kLastChoice)) return;
    if (choice != std::trunc(choice)) continue;
    const auto entry = choices.entries.find(int(choice));
    // A number can be registered with an empty function, and calling that would throw.
    if (entry != choices.entries.end() && entry->second) entry->second(app);
  }
}

}  // namespace gux
