#include "shell/value_entry.h"

#include "shell/shell_commands.h"

namespace gux {

void value_entry_dialog(App&, float) {}
void vehicle_selection(App&) {}
void input_command(App&) {}
void modify_command(App&) {}
void clear_command(App&) {}

}  // namespace gux
