/*
 * Maps each shell letter to its command and marks those allowed on the input pages only.
 */
#include "shell/app.h"
#include "shell/command_table.h"
#include "shell/shell_commands.h"

namespace gux {

void add_shell_commands(CommandTable& table) {
  auto& c = table.commands;
  c['I'] = {input_command, true};
  c['M'] = {modify_command, true};
  c['G'] = {compute_command, false};
  // Only the mode changes, so the last input page shows again.
  c['D'] = {[](App& app) { app.shell.mode = DisplayMode::kInput; }, false};
  c['N'] = {name_command, false};
  c['C'] = {clear_command, true};
  c['Q'] = {exit_prompt, false};
}

}  // namespace gux
