// Vehicle selection on input page 2, and the class that Input and Modify need first.
#include "core/defaults_table.h"
#include "core/number_reading.h"
#include "core/numeric_prompt.h"
#include "shell/collect_defaults_screen.h"
#include "shell/notes.h"
#include "shell/prompt_area.h"
#include "shell/value_entry.h"

namespace gux {

void vehicle_selection(App& app) {
  prepare_prompt_area(app.screen);
  float n = read_number(
      number_line_prompt(app.screen, "Enter the number of the vehicle you wish to select: "));
  // Anything but a whole number from 1 to 10 is passed over without a word.
  if (!is_whole_number(n) || n < 1 || n > kVehicleClasses) return;
  app.data.chosen_class = n;
  collect_defaults_dialog(app, int(n));
}

bool vehicle_first(App& app) {
  const int page = app.shell.input_page;
  if (vehicle_needed_first(app.data, page)) {
    vehicle_not_chosen_message(app.screen);
    return true;
  }
  if (page == 2) {
    vehicle_selection(app);
    return true;
  }
  return false;
}

}  // namespace gux
