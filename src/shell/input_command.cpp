// The Input command: every item of the current input page in turn.
#include "core/item_table.h"
#include "core/labels.h"
#include "shell/shell_commands.h"
#include "shell/value_entry.h"

namespace gux {

void input_command(App& app) {
  if (vehicle_first(app)) return;
  const int page = app.shell.input_page;
  // Item numbers count the data lines of the page from the top.
  int item = 0;
  for (int i = first_index(page); i < first_index(page) + kLinesPerPage; ++i) {
    if (!is_data_item(app.labels.input_label(i))) continue;
    value_entry_dialog(app, float(++item));
  }
}

}  // namespace gux
