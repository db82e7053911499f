// The Name command: the report title, edited as a field of 75 characters.
#include "platform/failure.h"
#include "shell/line_editor.h"
#include "shell/prompt_area.h"
#include "shell/shell_commands.h"

namespace gux {

void name_command(App& app) {
  Screen& screen = app.screen;
  prepare_prompt_area(screen);
  screen.print("Enter the title: ");
  screen.newline();
  screen.locate(22, 3);
  // Only a loaded file can carry a longer title; it cannot be filled up to the field.
  if (app.data.title.size() > std::size_t(kTitleLength))
    throw Failure(failure_code::kValueOutOfRange);
  app.data.title.resize(std::size_t(kTitleLength), ' ');
  edit_line(screen, app.data.title);
}

}  // namespace gux
