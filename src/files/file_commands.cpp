#include "files/file_commands.h"

namespace gux {

void add_file_commands(CommandTable& table) {
  table["S"] = save_command;
  table["L"] = load_command;
  table["F"] = files_command;
}

}  // namespace gux
