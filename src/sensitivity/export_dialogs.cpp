/*
 * Asks where a page is to go and sends it there through an OutputChannel. The ask functions return
 * a name, empty when the user gives up, and write_export_file takes that name and does nothing for
 * an empty one, so callers can chain the two without a test. The page itself comes from the
 * caller's PageWriter, run once between the channel's opening and its close.
 */
#include "sensitivity/export_dialogs.h"

#include "core/help_places.h"
#include "core/numeric_prompt.h"
#include "files/file_prompt.h"
#include "output/destination_menu.h"
#include "output/output_channel.h"
#include "platform/help_place.h"
#include "shell/error_handling.h"
#include "shell/prompt_area.h"

namespace gux {

std::string ask_delimited_file(App& app, int last_row, std::string_view prompt) {
  Screen& screen = app.screen;
  const HelpPlaceScope help(screen, help::help_place_of(help::HelpScreen::kChartAndMatrixFiles));
  clear_rows(screen, 3, last_row);
  screen.locate(10, 1);
  std::string name = read_file_name(screen, prompt);
  if (name.empty()) return {};  // Enter alone: back to the screen, nothing tried
  if (!may_write_file(app, name)) name.clear();
  return name;
}

GraphFileAnswer ask_graph_file(App& app, std::string_view heading) {
  Screen& screen = app.screen;
  const HelpPlaceScope help(screen, help::help_place_of(help::HelpScreen::kChartAndMatrixFiles));
  clear_rows(screen, 3, 19);
  screen.print_at(10, 1, heading);
  GraphFileAnswer answer;
  screen.locate(12, 1);
  answer.name = read_file_name(screen, "Enter filename: ");
  if (answer.name.empty()) return {};  // Enter alone: back to the screen
  screen.locate(13, 1);
  answer.multiplier = numeric_prompt(screen, "Multiplier: ");
  return answer;
}

void write_export_file(App& app, const std::string& name, const PageWriter& write) {
  // Tested before the channel is constructed, so a dialog given up never reaches the output.
  if (name.empty()) return;
  OutputChannel channel(app, destination::kDelimitedFile, name);
  write(channel.text());
  channel.close();
}

void print_page(App& app, int last_row, std::string_view notice, const PageWriter& write) {
  clear_rows(app.screen, 3, last_row);
  app.screen.print_at(10, 1, notice);
  // Puts the notice in view first, because the whole page is written before control returns to the
  // key loop.
  app.screen.present();
  OutputChannel channel(app, destination::kPrinter, "lpt1:");
  write(channel.text());
  channel.close();
}

}  // namespace gux
