// The Clear command: the whole data set back to zero after a confirmation.
#include "platform/line_prompt.h"
#include "shell/prompt_area.h"
#include "shell/shell_commands.h"

namespace gux {

void clear_command(App& app) {
  prepare_prompt_area(app.screen);
  if (answered_yes(line_prompt(app.screen, "Are you sure? (Y/N) "))) app.data.clear();
}

}  // namespace gux
