// gux: the interactive program in the user's terminal.
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "apps/gux/gux_commands.h"
#include "core/program_version.h"
#include "platform/screen_text.h"
#include "platform/signals.h"
#include "platform/tty/ncurses_terminal.h"
#include "shell/startup.h"

namespace {

constexpr const char* kUsage =
    "Usage: gux [LANGUAGE]\n"
    "Estimates road vehicle operating costs on an 80 x 25 text screen.\n"
    "LANGUAGE is the code of the language file GUX.<LANGUAGE> (default EN), looked up in\n"
    "the current directory, then beside the program, then in the installed data directory.\n";

// The rows of the screen that hold the fatal start-up message.
constexpr int kFatalMessageRows = 6;

}  // namespace

int main(int argc, char** argv) {
  gux::ignore_file_size_signal();
  std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
    std::cout << kUsage;
    return 0;
  }
  if (!args.empty() && args[0] == "--version") {
    std::cout << "gux " << gux::kVersion << "\n";
    return 0;
  }

  const gux::CommandTable commands = gux::gux_commands();
  try {
    int status = 0;
    gux::Framebuffer last_screen;
    {
      gux::NcursesTerminal terminal;
      gux::Screen screen(terminal);
      status = gux::run_gux(screen, args, commands);
      last_screen = screen.frame();
    }  // the terminal is given back here
    if (status != 0) {
      // The program ended on a message the terminal no longer shows: repeat it.
      std::cerr << gux::screen_rows_as_utf8(last_screen, 1, kFatalMessageRows) << std::flush;
    }
    return status;
  } catch (const std::exception& e) {
    std::cerr << "gux: " << e.what() << '\n';
    return 1;
  } catch (...) {
    // Caught so that the terminal is given back on the way here.
    std::cerr << "gux: stopped by an unexpected failure\n";
    return 1;
  }
}
