/*
 * Turns keys on the chart screen into changes of the caller's ChartView. browse_chart draws the
 * frame once, then gives browse_pages two callbacks: one redraws from the view, the other hands
 * the key to act. As act changes the view without drawing the chart itself, a change appears at
 * the loop's next redraw.
 */
#include "sensitivity/chart_browser.h"

#include <algorithm>

#include "core/help_places.h"
#include "layouts/chart_files.h"
#include "sensitivity/browse_loop.h"
#include "sensitivity/browse_screen.h"
#include "sensitivity/chart_display.h"
#include "sensitivity/export_dialogs.h"

namespace gux {

namespace {

// Acts on one key; false for Esc.
bool act(App& app, const SensitivityChart& chart, ChartView& view, Key key) {
  const ChartPage page{app.data.title, app.labels, chart, view};
  if (key.is_char(ascii::kEsc)) return false;
  if (const auto m = paged_number(key, view.chart)) {
    view.chart = *m;
    return true;
  }
  // The step stops at its ends instead of wrapping: Up at step 1 gives max(0, 1) = 1. It moves
  // even while the comparison is off. No return is needed here, since key_letter gives 0 for an
  // extended key and the switch then does nothing.
  if (key.is_ext(scan::kUp)) view.step = std::max(view.step - 1, 1);
  if (key.is_ext(scan::kDown)) view.step = std::min(view.step + 1, kChartSteps);
  switch (key_letter(key)) {
    case 'P':
      print_page(app, 20, "Printing the chart ...",
                 [&](TextChannel& out) { write_chart_printout(out, page); });
      break;
    case 'L':
      show_result_list(app.screen, app.labels, " The available charts are: ");
      break;
    case 'G':
      view.chart = ask_go_number(app.screen, "Enter chart number to go (1-69): ", view.chart);
      break;
    case 'C':
      view.comparison = !view.comparison;
      break;
    case 'S': {
      const std::string name =
          ask_delimited_file(app, 20, "Chart to be saved (delimited ASCII format): ");
      write_export_file(app, name,
                        [&](TextChannel& out) { write_delimited_chart_file(out, page); });
      break;
    }
    default:
      break;
  }
  return true;
}

}  // namespace

void browse_chart(App& app, const SensitivityChart& chart, ChartView& view) {
  draw_chart_frame(app.screen);
  browse_pages(
      app, help::HelpScreen::kChart, [&] { draw_chart(app.screen, app.labels, chart, view); },
      [&](Key key) { return act(app, chart, view, key); });
}

}  // namespace gux
