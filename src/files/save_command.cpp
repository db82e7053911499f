// The Save command: asks for a file name and writes the title and the inputs to it,
// asking first whether to replace a file that exists.
#include <string>

#include "codec/data_file.h"
#include "files/existence_test.h"
#include "files/file_commands.h"
#include "files/file_prompt.h"
#include "platform/line_prompt.h"
#include "platform/os_file.h"
#include "shell/print_wait_notice.h"
#include "shell/prompt_area.h"

namespace gux {

namespace {

// The Replace question; only the whole answer "Y" or "y" replaces.
bool confirm_replace(Screen& screen, const std::string& name) {
  prepare_prompt_area(screen);
  return ask_replace(screen, name);
}

}  // namespace

void save_command(App& app) {
  const std::string typed =
      ask_in_prompt_area(app.screen, "Data file to be saved (<Enter> to menu): ");
  if (typed.empty()) return;
  const std::string name = save_file_name(typed);
  if (existence_test(name) && !confirm_replace(app.screen, name)) return;
  // The new contents replace the old ones whole, or the old stay. A pipe or device that
  // takes its time is waited for with the notice, and Esc stops the wait.
  PrintWaitNotice wait(app.screen, PrintWaitNotice::Waiting::kFile);
  replace_file_contents(name, format_data_file(app.data.title, app.data.v), &wait);
}

}  // namespace gux
