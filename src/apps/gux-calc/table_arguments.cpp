#include "table_arguments.h"

#include <utility>

#include "command_arguments.h"
#include "data_set_input.h"

namespace gux::calc {

void add_table_layout_options(CommandOptions& app, std::string& layout, std::string& format,
                              std::string& encoding) {
  OptionRef layout_option =
      add_choice_option(app, "layout", layout, {"text", "delimited"},
                        "text (the default): the table as the Tables menu saves it as plain "
                        "text; delimited: as it saves it as delimited text");
  OptionRef encoding_option = add_encoding_option(app, encoding);
  add_choice_option(app, "format", format, {"json"}, "json: the table's numbers as a JSON document")
      ->excludes(layout_option)
      ->excludes(encoding_option);
}

std::shared_ptr<TableArguments> add_table_arguments(CommandOptions& app) {
  auto args = std::make_shared<TableArguments>();
  add_table_layout_options(app, args->layout, args->format, args->encoding);
  add_language_option(app, args->language);
  add_data_file_argument(app, args->file)->required();
  return args;
}

TableInput load_table_input(const TableArguments& args) {
  ComputableInput input = load_computable(args.file, args.language);
  return {std::move(input.data), input.labels_or_blank()};
}

}  // namespace gux::calc
