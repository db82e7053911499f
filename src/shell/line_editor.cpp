#include "shell/line_editor.h"

#include "shell/shell_commands.h"

namespace gux {

int edit_line(Screen&, std::string&) { return 0; }
void name_command(App&) {}

}  // namespace gux
