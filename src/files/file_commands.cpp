#include "files/file_commands.h"

namespace gux {

void add_file_commands(CommandTable& table) {
  table.commands['S'] = {save_command, false, 5};
  table.commands['L'] = {load_command, true, 6};
  table.commands['F'] = {files_command, false, 12};
}

}  // namespace gux
