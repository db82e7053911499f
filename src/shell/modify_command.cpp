// The Modify command: one item of the current input page, chosen by its item number.
#include "core/number_reading.h"
#include "core/numeric_prompt.h"
#include "shell/prompt_area.h"
#include "shell/shell_commands.h"
#include "shell/value_entry.h"

namespace gux {

void modify_command(App& app) {
  if (vehicle_first(app)) return;
  prepare_prompt_area(app.screen);
  float k = read_number(
      number_line_prompt(app.screen, "Enter the number of the item you wish to modify: "));
  if (!is_whole_number(k)) {
    app.screen.beep();
    return;
  }
  if (k > 0) value_entry_dialog(app, k);
}

}  // namespace gux
