#include "tables/tables_menu.h"

#include <cmath>

#include "core/data_set.h"
#include "output/destination_menu.h"
#include "output/screen_furniture.h"
#include "platform/colours.h"
#include "shell/notes.h"

namespace gux {

namespace {

constexpr int kFirstChoice = 1, kLastChoice = 6;

void draw_tables_menu(Screen& screen) {
  screen.color(colour::kWhite, colour::kBlack);
  screen.cls();
  draw_caption_rule(screen, " Tables ");
  screen.print_at(4, 1, "Your options are:");
  screen.print_at(6, 1, "   1) Roughness Sensitivity Table");
  screen.print_at(7, 1, "   2) One Variable Sensitivity Table");
  screen.print_at(8, 1, "   3) One Variable Sensitivity Chart");
  screen.print_at(9, 1, "   4) Two Variables Sensitivity Matrix");
  screen.print_at(10, 1, "   5) Vehicle Fleet Operating Costs Table");
  screen.print_at(11, 1, "   6) Vehicle Operating Costs Coefficients");
  screen.print_at(13, 1, "   0) Return to the Main Menu");
  screen.locate(15, 1);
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
  for (;;) {
    draw_tables_menu(app.screen);
    const float choice = read_selection(app.screen);
    if (!(choice >= kFirstChoice && choice <= kLastChoice)) return;
    if (choice != std::trunc(choice)) continue;
    const auto entry = choices.entries.find(int(choice));
    if (entry != choices.entries.end() && entry->second) entry->second(app);
  }
}

}  // namespace gux
