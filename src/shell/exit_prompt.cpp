// The exit prompt of the Quit command.
#include "platform/colours.h"
#include "platform/line_prompt.h"
#include "shell/prompt_area.h"
#include "shell/shell_commands.h"

namespace gux {

void exit_prompt(App& app) {
  prepare_prompt_area(app.screen);
  if (!answered_yes(line_prompt(app.screen, "Exit ZEM-GUX? (Y/N) "))) return;
  app.screen.color(colour::kLightGrey, colour::kBlack);
  app.screen.cls();
  app.shell.quit = true;
}

}  // namespace gux
