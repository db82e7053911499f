#include "shell/shell_commands.h"

namespace gux {

void exit_prompt(App& app) { app.shell.quit = true; }

}  // namespace gux
