#include "shell/main_loop.h"

#include "core/vectors.h"
#include "platform/failure.h"
#include "shell/error_handling.h"
#include "shell/page_screen.h"

namespace gux {

namespace {

bool is_page_request(const std::string& command) {
  return command.size() == 2 && command[0] == '-' && command[1] >= '1' && command[1] <= '9';
}

// Modify, Load, Clear and Input change the inputs, so they work only on the input pages.
bool needs_input_mode(const std::string& command) {
  return command == "M" || command == "L" || command == "C" || command == "I";
}

}  // namespace

void dispatch(App& app, const CommandTable& commands, const std::string& command) {
  ShellState& shell = app.shell;
  if (is_page_request(command)) {
    const int page = command[1] - '0';
    if (shell.mode == DisplayMode::kInput) {
      shell.input_page = page;
    } else if (page <= kResultPages) {
      shell.result_page = page;
    }
    return;
  }
  if (needs_input_mode(command) && shell.mode == DisplayMode::kResults) {
    app.screen.beep();
    return;
  }
  const auto entry = commands.find(command);
  if (entry != commands.end() && entry->second) entry->second(app);
}

void run_main_loop(App& app, const CommandTable& commands) {
  while (!app.shell.quit) {
    draw_page_screen(app);
    app.shell.last_command = main_menu(app);
    try {
      dispatch(app, commands, app.shell.last_command);
    } catch (const Failure& failure) {
      main_error_handling(app, failure);
    }
  }
}

}  // namespace gux
