/*
 * Writes one sensitivity table to as many destinations as the user picks. The comparison run is
 * made once and its total kept in the table, which every pass then reuses. The passes share
 * app.data, so it is restored between them.
 */
#include "sensitivity/sensitivity_table_command.h"

#include "analyses/varied_inputs.h"
#include "core/help_places.h"
#include "core/numeric_prompt.h"
#include "layouts/sensitivity_table.h"
#include "output/destination_menu.h"
#include "output/table_run.h"
#include "platform/colours.h"
#include "platform/help_place.h"
#include "sensitivity/range_dialog.h"
#include "sensitivity/variable_prompt.h"

namespace gux {

namespace {

// The unlisted destination lists raw results: which, from "Lower value " to "Upper value ".
void ask_dump_range(Screen& screen, SensitivityTable& table) {
  screen.color(colour::kWhite, colour::kBlack);
  screen.cls();
  table.dump_low = numeric_prompt(screen, "Lower value ");
  screen.newline();
  table.dump_high = numeric_prompt(screen, "Upper value ");
}

}  // namespace

void sensitivity_table(App& app) {
  const HelpPlaceScope help(app.screen, help::help_place_of(help::HelpScreen::kVariableChoice));
  const auto choice = choose_variable(app, "Enter variable number: ", VariablePromptStyle::kTable);
  if (!choice) return;
  SensitivityTable table;
  table.input = choice->input;
  table.range = table_range_dialog(app, table.input);

  VariedInputs keeper(app.data);
  table.comparison_total = comparison_run(app.data, table.input, table.range.comparison);
  // The table is captured by reference so that a pass sees the dump limits, which are set inside
  // the loop after this writer is made.
  const TableWriter write = [&app, &table](Document& doc) {
    write_sensitivity_table(doc, app.data, app.labels, table);
  };
  bool passed = false;
  for (;;) {
    const Destination to = destination_menu(app);
    if (to.code == destination::kNone) break;
    if (to.code == destination::kUnlisted) ask_dump_range(app.screen, table);
    write_table_pass(app, to, write, Layout::kDump);
    // The next pass, or the caller after a 0, must start from the user's own inputs, not the last
    // row's.
    keeper.put_back();
    passed = true;
  }
  // Even without a pass, the comparison run has already changed the input and the results.
  if (!passed) keeper.put_back();
}

}  // namespace gux
