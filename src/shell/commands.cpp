#include "shell/command_table.h"
#include "shell/shell_commands.h"

namespace gux {

void add_shell_commands(CommandTable& table) {
  table["Q"] = exit_prompt;
  table["G"] = compute_command;
  table["I"] = input_command;
  table["M"] = modify_command;
  table["C"] = clear_command;
  table["N"] = name_command;
  table["D"] = [](App& app) { app.shell.mode = DisplayMode::kInput; };
}

}  // namespace gux
