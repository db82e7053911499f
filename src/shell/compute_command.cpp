// The Compute command: test the inputs, run the cost model, show the result pages.
#include "core/data_set.h"
#include "model/cost_model.h"
#include "shell/notes.h"
#include "shell/shell_commands.h"

namespace gux {

void compute_command(App& app) {
  // Both tests always run, so both notes can appear, incomplete inputs first.
  bool refused = false;
  if (!inputs_complete(app.data)) {
    incomplete_input_note(app);
    refused = true;
  }
  if (fixed_speed_missing(app.data.v)) {
    speed_note(app);
    refused = true;
  }
  if (refused) return;

  // A failure of the model propagates to the main loop with the display mode unchanged.
  run_cost_model(app.data.v, app.data.r);
  app.shell.mode = DisplayMode::kResults;
}

}  // namespace gux
