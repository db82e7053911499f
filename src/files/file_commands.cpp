#include "files/file_commands.h"

namespace gux {

void save_command(App&) {}
void load_command(App&) {}
void files_command(App&) {}

void add_file_commands(CommandTable& table) {
  table["S"] = save_command;
  table["L"] = load_command;
  table["F"] = files_command;
}

}  // namespace gux
