#include "help/help_commands.h"

#include "core/help_places.h"
#include "help/help_menus.h"
#include "shell/main_menu.h"

namespace gux::help {

namespace {

// F5: the topic of the command under the menu cursor, whether or not the command is
// registered (a feature left out of the build has its topic all the same).
int highlighted_item_topic(const App& app) {
  return topic_of_command(menu_item(app.shell.menu_row, app.shell.menu_col).command);
}

HelpPlace shown_page_help(const App& app) {
  if (app.shell.mode == DisplayMode::kResults) return result_page_help(app.shell.result_page);
  return input_page_help(app.shell.input_page);
}

}  // namespace

void help_on_key(App& app, const HelpRequest& request, const HelpFileLocator& locate) {
  HelpSession help{app, locate};
  switch (request.function_key) {
    case 1:
      show_topic(help, kMainScreenTopic);
      break;
    case 3:
      instructions_menu(help);
      break;
    case 5:
      if (const int topic = highlighted_item_topic(app)) {
        show_topic(help, topic);
      }
      break;
    case 7: {
      const HelpPlace place = shown_page_help(app);
      show_topic(help, place.topic, place.page);
      break;
    }
    case 9:
      show_topic(help, kKeysTopic);
      break;
    default:
      app.screen.beep();
      break;
  }
}

void help_on_screen(App& app, HelpPlace place, const HelpFileLocator& locate) {
  HelpSession help{app, locate};
  help.back_to_screen = true;
  show_topic(help, place.topic, place.page);
}

}  // namespace gux::help

namespace gux {

void add_help_commands(CommandTable& table, help::HelpFileLocator locate) {
  table.help = [locate](App& app, const HelpRequest& request) {
    help::help_on_key(app, request, locate);
  };
  table.screen_help = [locate = std::move(locate)](App& app, HelpPlace place) {
    help::help_on_screen(app, place, locate);
  };
}

}  // namespace gux
