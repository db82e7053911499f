#include "shell/shell_commands.h"

namespace gux {

void compute_command(App&) {}

}  // namespace gux
