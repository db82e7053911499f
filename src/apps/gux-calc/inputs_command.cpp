// The inputs command: `gux-calc inputs [--format text|csv|json] [--lang CODE]` lists every
// input a sections file may set, with its V number, page and item, label, unit, the range
// value entry accepts (page 1) and whether it describes the road or the vehicle; then the
// file's other columns (id, length, aadt.NAME, the appraisal's, the --keep rule).
#include <memory>
#include <optional>
#include <string>

#include "command_arguments.h"
#include "data_set_input.h"
#include "subcommands.h"
#include "vector_list.h"

namespace gux::calc {

namespace {

struct InputsArguments {
  std::string format = "text";
  std::optional<std::string> language;
};

}  // namespace

Subcommand inputs_command() {
  return {"inputs", "every column of a sections file: the inputs with their page, item and range",
          [](CommandOptions& app) -> CommandBody {
            auto args = std::make_shared<InputsArguments>();
            add_choice_option(app, "format", args->format, {"text", "csv", "json"},
                              "text (the default): aligned columns; csv: a header and\n"
                              "one row an input; json: an array of objects");
            add_language_option(app, args->language);
            return [args] {
              const std::optional<LabelTables> labels = find_labels(args->language);
              return render_input_list(list_format_named(args->format),
                                       labels ? &*labels : nullptr);
            };
          }};
}

}  // namespace gux::calc
