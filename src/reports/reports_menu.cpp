#include "reports/reports_menu.h"

#include <cmath>
#include <optional>

#include "core/data_set.h"
#include "core/help_places.h"
#include "layouts/destination_document.h"
#include "layouts/report_layouts.h"
#include "model/cost_model.h"
#include "output/destination_menu.h"
#include "output/output_channel.h"
#include "platform/colours.h"
#include "platform/help_place.h"
#include "reports/report_destination.h"
#include "shell/notes.h"
#include "shell/screen_furniture.h"

namespace gux {

namespace {

constexpr float kLastKind = 6;

float show_menu(Screen& screen) {
  draw_option_menu(
      screen, " Reports ",
      {"   1) Input Data Report", "   2) Results Report", "   3) Input Data and Results Reports",
       "   4) Input Data Print-out", "   5) Results Print-out",
       "   6) Input Data and Results Print-out ", "", "   0) Return to the Main Menu"},
      15);
  return read_selection(screen);
}

// One report to the destination chosen: the channel opened, the Working notice shown,
// the layouts of the selection written (a selection such as 2.5 writes nothing), and the
// channel closed. Failures of the device follow the error policy of the output channel.
void write_report_pass(App& app, const ReportDestination& to, float selection) {
  const bool to_file = to.saves_to_file();
  const int code = to_file ? destination::kTextFile : destination::kPrinter;
  OutputChannel channel(app, code, to_file ? to.file_name : std::string("lpt1:"));
  show_working_notice(app.screen);
  app.screen.present();  // in view while the report is written
  if (selection == std::floor(selection)) {
    Document doc = destination_document(channel.text(), code);
    const ReportSource source{app.data, app.labels, to.answer, [&app] {
                                app.screen.color(colour::kWhite, colour::kBlack);
                                app.screen.cls();
                              }};
    write_report(doc, source, ReportKind(int(selection)));
  }
  channel.close();
}

}  // namespace

void reports_menu(App& app) {
  const HelpPlaceScope help(app.screen, help::help_place_of(help::HelpScreen::kReportsMenu));
  for (;;) {
    const float selection = show_menu(app.screen);
    if (!(selection > 0) || selection > kLastKind) return;
    // Every selection but 1 and 4 shows results (2.5 too): they must belong to the inputs.
    if (selection != 1 && selection != 4) {
      if (!inputs_complete(app.data)) {
        incomplete_input_note(app);
        return;
      }
      run_cost_model(app.data.v, app.data.r);
    }
    const std::optional<ReportDestination> to = report_destination_menu(app);
    if (!to) return;
    write_report_pass(app, *to, selection);
  }
}

}  // namespace gux
