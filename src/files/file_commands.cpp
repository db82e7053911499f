/*
 * Binds S, L and F to their handlers; only Load's flag is true, restricting it to input pages.
 */
#include "files/file_commands.h"

namespace gux {

void add_file_commands(CommandTable& table) {
  table.commands['S'] = {save_command, false};
  table.commands['L'] = {load_command, true};
  table.commands['F'] = {files_command, false};
}

}  // namespace gux
