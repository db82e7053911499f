#include "shell/main_loop.h"

#include "core/help_places.h"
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
  if (commands.screen_help) {
    app.screen.set_help_viewer(
        [&app, &commands](HelpPlace place) { commands.screen_help(app, place); });
  }
  // The viewer holds on to `commands`: it goes when the loop does.
  struct ViewerRemoval {
    Screen& screen;
    ~ViewerRemoval() { screen.set_help_viewer(nullptr); }
  } const removal{app.screen};
  while (!app.shell.quit) {
    // A question asked under the page shown has the page's help.
    app.screen.set_help_place(app.shell.mode == DisplayMode::kResults
                                  ? help::result_page_help(app.shell.result_page)
                                  : help::input_page_help(app.shell.input_page));
    draw_page_screen(app);
    const MenuChoice choice = main_menu(app);
    try {
      dispatch(app, commands, choice);
    } catch (const Failure& failure) {
      main_error_handling(app, failure);
    }
  }
}

}  // namespace gux
