// The results command, also the default: `gux-calc [--format text|csv|json] [--lang CODE]
// FILE` loads a data set, runs the cost model as Compute does and prints R(1) to R(72).
#include <memory>
#include <optional>
#include <string>

#include "command_arguments.h"
#include "data_set_input.h"
#include "model/cost_model.h"
#include "result_output.h"
#include "subcommands.h"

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
  return {"results", "R(1) to R(72) of the data set, as Compute shows them (the default)",
          [](CLI::App& app) -> CommandBody {
            auto args = std::make_shared<ResultsArguments>();
            add_choice_option(app, "format", args->format, {"text", "csv", "json"},
                              "text (the default): index, value and label, one result\n"
                              "a line; csv: a header and one row a result; json: the\n"
                              "title and the results");
            add_language_option(app, args->language);
            add_data_file_argument(app, args->file)->required();
            return [args] {
              ComputableInput input = load_computable(args->file, args->language);
              DataSet& data = input.data;
              run_cost_model(data.v, data.r);
              return render_results(format_named(args->format), data.title, data.r,
                                    input.found_labels());
            };
          }};
}

}  // namespace gux::calc
