// gux: the interactive program in the user's terminal.
#include <string>
#include <vector>

#include "files/file_commands.h"
#include "platform/tty/ncurses_terminal.h"
#include "shell/command_table.h"
#include "shell/startup.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  gux::CommandTable commands;
  gux::add_shell_commands(commands);
  gux::add_file_commands(commands);
  gux::NcursesTerminal terminal;
  gux::Screen screen(terminal);
  return gux::run_gux(screen, args, commands);
}
