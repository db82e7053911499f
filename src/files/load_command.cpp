// The Load command: asks for a file name and replaces the title and the inputs with the
// file's, only once the whole file has been read.
#include <string>

#include "codec/data_file.h"
#include "files/file_commands.h"
#include "files/file_prompt.h"

namespace gux {

void load_command(App& app) {
  const std::string typed =
      ask_in_prompt_area(app.screen, "Data file to be loaded (<Enter> to menu): ");
  if (typed.empty()) return;
  DataFileContents contents = read_data_file(with_default_extension(typed));
  apply_loaded_data(app.data, std::move(contents));
}

}  // namespace gux
