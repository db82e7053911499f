/*
 * Varies two inputs over a grid, runs the model on app.data for the cells, and lets the user
 * browse the result before both inputs are restored. The grid is fixed from the two ranges before
 * the first run, and the keeper is made between the questions and the runs.
 */
#include "sensitivity/sensitivity_matrix_command.h"

#include "analyses/sensitivity_matrix.h"
#include "analyses/varied_inputs.h"
#include "core/help_places.h"
#include "platform/help_place.h"
#include "sensitivity/browse_screen.h"
#include "sensitivity/matrix_browser.h"
#include "sensitivity/range_dialog.h"
#include "shell/error_handling.h"
#include "shell/screen_furniture.h"

namespace gux {

void sensitivity_matrix(App& app) {
  const HelpPlaceScope help(app.screen, help::help_place_of(help::HelpScreen::kVariableChoice));
  const auto choices = choose_matrix_variables(app);
  // Nothing in app.data has been varied yet, so leaving here needs no put-back.
  if (!choices) return;
  const int p1 = choices->first.input;
  const int p2 = choices->second.input;
  VariedInputs keeper(app.data);
  SensitivityMatrix matrix =
      matrix_grid({p1, choices->first_range.minimum, choices->first_range.maximum},
                  {p2, choices->second_range.minimum, choices->second_range.maximum});

  Screen& screen = app.screen;
  show_working_notice(screen);
  show_progress_label(screen, app.labels, 20, p1);
  show_progress_label(screen, app.labels, 21, p2);
  run_in_model([&] {
    // The inputs as they stand for the run: when both choices name the same input it
    // holds the row value.
    compute_matrix(matrix, app.data, run_cost_model, [&](float, float) {
      // With 5 and 5.2 typed, p1 and p2 are both 8, so rows 20 and 21 show the same number.
      show_progress_value(screen, 20, app.data.v(p1));
      show_progress_value(screen, 21, app.data.v(p2));
    });
  });

  MatrixView view;
  browse_matrix(app, matrix, view);
  run_in_model([&] { keeper.put_back(); });
}

}  // namespace gux
