// gux: the interactive program in the user's terminal.
#include <langinfo.h>

#include <cstring>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "apps/gux/gux_commands.h"
#include "core/failure_messages.h"
#include "core/language_file.h"
#include "core/message_text.h"
#include "core/program_version.h"
#include "core/resource_path.h"
#include "platform/screen_text.h"
#include "platform/signals.h"
#include "platform/tty/ncurses_terminal.h"
#include "shell/startup.h"

namespace {

constexpr const char* kUsage =
    "Usage: gux [LANGUAGE]\n"
    "       gux --help | --version\n"
    "Estimates road vehicle operating costs on an 80 x 25 text screen (80 x 24 is\n"
    "enough). LANGUAGE is the code of the language file GUX.<LANGUAGE> (default EN;\n"
    "EN, FR, ES and PT are shipped), looked up in the current directory, then beside\n"
    "the program, then in ../share/gux from it, then in the installed data directory;\n"
    "only when none has the exact name is a name in other letter case (gux.en) taken.\n";

// The rows of the screen that hold the fatal start-up message.
constexpr int kFatalMessageRows = 6;

// Exit status of a command line the program does not take.
constexpr int kUsageStatus = 2;

// Whether the locale the terminal was used in (set when the terminal was taken over) has
// UTF-8 characters.
bool locale_is_utf8() {
  return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
}

// The places searched for a language file that was not found, for standard error.
std::string searched_places(const std::string& file_name) {
  // Named as the screen named it: outside UTF-8, bytes beyond ASCII as '?'.
  std::string shown = file_name;
  if (!locale_is_utf8()) {
    for (char& c : shown) {
      if (static_cast<unsigned char>(c) > 127) c = '?';
    }
  }
  std::string text = "gux: " + shown + " was looked for in:\n";
  for (const std::filesystem::path& dir : gux::resource_directories()) {
    text += "  " + dir.string() + "\n";
  }
  return text;
}

// Why the language file at `path` could not be read, as gux-calc says it: "gux: GUX.FR: the
// file ends after line 150: 30 more label lines expected (error 62)".
std::string why_unreadable(const std::filesystem::path& path) {
  try {
    gux::read_language_file(path);
  } catch (const gux::Failure& failure) {
    return "gux: " + gux::file_failure_text(path.lexically_normal().string(), failure) + "\n";
  }
  return "";
}

}  // namespace

int main(int argc, char** argv) {
  gux::ignore_file_size_signal();
  gux::ignore_broken_pipe_signal();
  std::vector<std::string> args(argv + 1, argv + argc);
  // The command line is checked before the terminal is taken over.
  for (const std::string& arg : args) {
    if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      return 0;
    }
    if (arg == "--version") {
      std::cout << "gux " << gux::kVersion << "\n";
      return 0;
    }
    if (!arg.empty() && arg[0] == '-') {
      std::cerr << gux::escaped_message_text("gux: unknown option '" + arg + "'\n")
                << "Run 'gux --help' for usage.\n";
      return kUsageStatus;
    }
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
      std::cerr << (locale_is_utf8()
                        ? gux::screen_rows_as_utf8(last_screen, 1, kFatalMessageRows)
                        : gux::screen_rows_as_ascii(last_screen, 1, kFatalMessageRows));
      const std::string language_file = gux::language_file_name(args);
      const std::optional<std::filesystem::path> found = gux::find_resource(language_file);
      if (!found) {
        std::cerr << gux::escaped_message_text(searched_places(language_file));
      } else {
        std::cerr << gux::escaped_message_text(why_unreadable(*found));
      }
      std::cerr << std::flush;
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
