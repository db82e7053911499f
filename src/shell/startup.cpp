#include "shell/startup.h"

#include <optional>

#include "core/language_file.h"
#include "core/program_version.h"
#include "core/resource_path.h"
#include "platform/colours.h"
#include "platform/failure.h"
#include "shell/app.h"
#include "shell/main_loop.h"

namespace gux {

namespace {

constexpr int kIntroMilliseconds = 1200;

// The screen of a start-up that cannot go on, after the warning beep; `reason` completes row 6.
void show_fatal_screen(Screen& screen, const std::string& file_name, const std::string& reason) {
  screen.beep();
  screen.color(colour::kWhite, colour::kBlack);
  screen.cls();
  screen.print_at(3, 1, std::string("Velomar, Version ") + kVersion);
  screen.print_at(6, 1, "Fatal Error:  File " + file_name + reason);
  screen.newline();
}

}  // namespace

void show_fatal_startup_message(Screen& screen, const std::string& file_name) {
  show_fatal_screen(screen, file_name, "  not found on current directory.");
}

int run_gux(Screen& screen, const std::vector<std::string>& args, const CommandTable& commands) {
  // The shell state starts at its initial values; from the main loop on, a failure goes
  // to the main error handling.
  App app(screen);
  show_intro_screen(screen);
  // In view now: its Working notice is for the lookup and reading that follow.
  screen.present();

  const std::string language_file = language_file_name(args);
  const std::optional<std::filesystem::path> path = find_resource(language_file);
  if (!path) {
    show_fatal_startup_message(screen, language_file);
    screen.present();
    return 1;
  }
  try {
    app.labels = read_language_file(*path);
  } catch (const Failure& failure) {
    if (failure.code() == failure_code::kFileNotFound) {
      show_fatal_startup_message(screen, language_file);
    } else {
      // A file that is there but cannot be read to its end: the program cannot label its pages.
      show_fatal_screen(screen, language_file, "  cannot be read completely.");
    }
    screen.present();
    return 1;
  }

  // The intro stays in view for a moment, so that it is seen at all; a key cuts it short.
  screen.linger(kIntroMilliseconds);

  // The menu, the banner and the defaults table are fixed tables of the program; the
  // title starts empty with the data set.
  run_main_loop(app, commands);
  screen.present();
  return 0;
}

}  // namespace gux
