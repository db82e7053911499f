#include "help/help_commands.h"

#include "help/help_menus.h"
#include "shell/main_menu.h"

namespace gux::help {

namespace {

// F5: the topic of the command under the menu cursor, whether or not the command is
// registered (a feature left out of the build has its topic all the same).
int highlighted_item_topic(const App& app) {
  return topic_of_command(menu_item(app.shell.menu_row, app.shell.menu_col).command);
}

int shown_page_topic(const App& app) {
  if (app.shell.mode == DisplayMode::kResults) return kResultsTopic;
  return topic_of_input_page(app.shell.input_page);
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
    case 7:
      show_topic(help, shown_page_topic(app));
      break;
    case 9:
      show_topic(help, kKeysTopic);
      break;
    default:
      app.screen.beep();
      break;
  }
}

}  // namespace gux::help

namespace gux {

void add_help_commands(CommandTable& table, help::HelpFileLocator locate) {
  table.help = [locate = std::move(locate)](App& app, const HelpRequest& request) {
    help::help_on_key(app, request, locate);
  };
}

}  // namespace gux
