/*
 * Turns menu choices into actions, one per cycle, and routes them by kind to a page change, the
 * help function or the command table. A page choice draws nothing itself: it stores a number in
 * the shell state, and the redraw that opens the next cycle shows it.
 */
#include "shell/main_loop.h"

#include "core/vectors.h"
#include "platform/failure.h"
#include "shell/error_handling.h"
#include "shell/page_screen.h"

namespace gux {

namespace {

// A result page above kResultPages is ignored without a beep.
void show_page(ShellState& shell, int page) {
  if (shell.mode == DisplayMode::kInput) {
    shell.input_page = page;
  } else if (page <= kResultPages) {
    shell.result_page = page;
  }
}

}  // namespace

void dispatch(App& app, const CommandTable& commands, const MenuChoice& choice) {
  switch (choice.kind) {
    case MenuChoice::Kind::kPage:
      show_page(app.shell, choice.number);
      return;
    case MenuChoice::Kind::kHelp:
      if (!commands.help) {
        app.screen.beep();  // nothing answers the key
        return;
      }
      commands.help(app, {choice.number});
      return;
    case MenuChoice::Kind::kCommand:
      break;
  }
  const auto entry = commands.commands.find(choice.letter);
  if (entry == commands.commands.end() || !entry->second.run) {
    app.screen.beep();  // a command the program does not have does nothing, audibly
    return;
  }
  if (entry->second.input_pages_only && app.shell.mode == DisplayMode::kResults) {
    app.screen.beep();
    return;
  }
  entry->second.run(app);
}

void run_main_loop(App& app, const CommandTable& commands) {
  while (!app.shell.quit) {
    draw_page_screen(app);
    const MenuChoice choice = main_menu(app);
    try {
      // A Failure thrown while drawing or in the menu is outside this try and leaves the loop.
      dispatch(app, commands, choice);
    } catch (const Failure& failure) {
      main_error_handling(app, failure);
    }
  }
}

}  // namespace gux
