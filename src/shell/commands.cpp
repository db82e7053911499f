#include "shell/app.h"
#include "shell/command_table.h"
#include "shell/shell_commands.h"

namespace gux {

void add_shell_commands(CommandTable& table) {
  auto& c = table.commands;
  c['I'] = {input_command, true, 3};
  c['M'] = {modify_command, true, 4};
  c['G'] = {compute_command, false, 7};
  c['D'] = {[](App& app) { app.shell.mode = DisplayMode::kInput; }, false, 8};
  c['N'] = {name_command, false, 9};
  c['C'] = {clear_command, true, 13};
  c['Q'] = {exit_prompt, false, 14};
}

}  // namespace gux
