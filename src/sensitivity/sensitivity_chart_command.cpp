/*
 * Carries one sensitivity chart from the variable choice through the range, the model runs and the
 * browsing to the restored inputs. The runs work on app.data itself, so the keeper has to be made
 * before them and put back once the chart is left.
 */
#include "sensitivity/sensitivity_chart_command.h"

#include "analyses/sensitivity_chart.h"
#include "analyses/varied_inputs.h"
#include "core/help_places.h"
#include "platform/help_place.h"
#include "sensitivity/browse_screen.h"
#include "sensitivity/chart_browser.h"
#include "sensitivity/range_dialog.h"
#include "sensitivity/variable_prompt.h"
#include "shell/error_handling.h"
#include "shell/screen_furniture.h"

namespace gux {

void sensitivity_chart(App& app) {
  const HelpPlaceScope help(app.screen, help::help_place_of(help::HelpScreen::kVariableChoice));
  const auto choice =
      choose_variable(app, "Enter variable number: ", VariablePromptStyle::kChartAndMatrix);
  if (!choice) return;
  const int p = choice->input;
  const VariableRange range = range_dialog(app, p);
  VariedInputs keeper(app.data);
  SensitivityChart chart = chart_steps({p, range.minimum, range.maximum});

  Screen& screen = app.screen;
  show_working_notice(screen);
  show_progress_label(screen, app.labels, 20, p);
  run_in_model([&] {
    compute_chart(chart, app.data, run_cost_model,
                  [&screen](float x) { show_progress_value(screen, 20, x); });
  });

  ChartView view;
  browse_chart(app, chart, view);
  // Putting back runs the model again, so it can fail as the chart's own runs can and needs the
  // same wrapper.
  run_in_model([&] { keeper.put_back(); });
}

}  // namespace gux
