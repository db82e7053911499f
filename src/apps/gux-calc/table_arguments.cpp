/*
 * Declares the options the table commands share and binds them to one TableArguments, where each
 * command finds its parsed values. Conflicts between options are declared to the parser, while the
 * rule for --labels depends on the parsed format and so runs in a callback.
 */
#include "table_arguments.h"

#include "command_arguments.h"

namespace gux::calc {

void add_table_layout_options(CommandOptions& app, std::string& layout, std::string& format,
                              std::string& encoding, bool& labels) {
  // The handles of --layout and --encoding are kept because --format names both in its exclusions,
  // so it has to be added after them.
  OptionRef layout_option =
      add_choice_option(app, "layout", layout, {"text", "delimited"},
                        "text (the default): the table as the Tables menu saves it as plain "
                        "text; delimited: as it saves it as delimited text");
  OptionRef encoding_option = add_encoding_option(app, encoding);
  add_choice_option(app, "format", format, {"csv", "json"},
                    "the table's numbers instead: csv a header and one line a\n"
                    "row, json a document with the title and the labels")
      ->excludes(layout_option)
      ->excludes(encoding_option);
  add_labels_option(app, labels);
}

OptionRef add_labels_option(CommandOptions& app, bool& labels) {
  return app.add_flag("--labels", labels,
                      "head the csv's inputs and results with their labels\n"
                      "(\"R(13) Total cost ...\") instead of their names (R13)");
}

// An empty format stands for the layout, so --labels alone is refused just as it is with json.
void check_labels_option(bool labels, const std::string& format) {
  if (labels && format != "csv") throw UsageError("--labels", "only the csv format has headings");
}

std::shared_ptr<TableArguments> add_table_arguments(CommandOptions& app) {
  auto args = std::make_shared<TableArguments>();
  add_table_layout_options(app, args->layout, args->format, args->encoding, args->labels);
  add_language_option(app, args->language);
  add_data_file_argument(app, args->file)->required();
  // The captured copy of the pointer keeps the arguments alive for as long as the parser holds the
  // callback.
  app.callback([args] { check_labels_option(args->labels, args->format); });
  return args;
}

}  // namespace gux::calc
