// The results command, also the default: `gux-calc [--format text|csv|json] [--lang CODE]
// FILE` loads a data set, runs the cost model as Compute does and prints R(1) to R(72).
// `gux-calc results` without a FILE lists the results instead: number, page, line, label
// and unit of each that the model computes.
#include <memory>
#include <optional>
#include <string>

#include "command_arguments.h"
#include "data_set_input.h"
#include "model/cost_model.h"
#include "result_output.h"
#include "subcommands.h"
#include "vector_list.h"

namespace gux::calc {

namespace {

struct ResultsArguments {
  std::string format = "text";
  std::optional<std::string> language;
  std::string file;
};

OutputFormat format_named(const std::string& name) {
  if (name == "csv") return OutputFormat::kCsv;
  if (name == "json") return OutputFormat::kJson;
  return OutputFormat::kText;
}

}  // namespace

Subcommand results_command() {
  return {"results", "R(1) to R(72) as Compute shows them (the default); no FILE: the list",
          [](CommandOptions& app) -> CommandBody {
            auto args = std::make_shared<ResultsArguments>();
            add_choice_option(app, "format", args->format, {"text", "csv", "json"},
                              "text (the default): index, value and label, one result\n"
                              "a line; csv: a header and one row a result; json: the\n"
                              "title and the results");
            add_language_option(app, args->language);
            // The default command needs its FILE; the named one lists without it.
            OptionRef file = add_data_file_argument(app, args->file);
            if (app.is_program()) file->required();
            return [args] {
              return naming_file(data_file_name(args->file), [&] {
                if (args->file.empty()) {
                  const std::optional<LabelTables> labels = find_labels(args->language);
                  return render_result_list(list_format_named(args->format),
                                            labels ? &*labels : nullptr);
                }
                ComputableInput input = load_computable(args->file, args->language);
                DataSet& data = input.data;
                run_cost_model(data.v, data.r);
                return render_results(format_named(args->format), data.title, data.r,
                                      input.found_labels());
              });
            };
          }};
}

}  // namespace gux::calc
