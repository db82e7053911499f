// The roughness command: `gux-calc roughness [--layout text|delimited] [--format json]
// [--lang CODE] FILE`, the roughness sensitivity table of a saved data set.
#include <string>

#include "layout_document.h"
#include "layouts/roughness_table.h"
#include "platform/cp437_unicode.h"
#include "script_text.h"
#include "table_arguments.h"
#include "table_json.h"

namespace gux::calc {

namespace {

std::string roughness_json(TableInput& input) {
  const std::vector<RoughnessRow> rows = roughness_rows(input.data);
  std::string out =
      "{\n  \"title\": " + json_string(cp437_to_utf8(input.data.title)) + ",\n  \"rows\": [\n";
  for (size_t k = 0; k < rows.size(); ++k) {
    const RoughnessRow& row = rows[k];
    out += "    {\"curvature\": " + value_text(row.curvature) +
           ", \"iri\": " + value_text(row.iri) + ", \"shares\": " + shares_json(row.shares) +
           ", \"total\": " + value_text(row.total) + ", \"speed\": " + value_text(row.speed) +
           ", \"change\": " + value_text(row.change) + "}" + (k + 1 < rows.size() ? "," : "") +
           "\n";
  }
  return out + "  ]\n}\n";
}

}  // namespace

Subcommand roughness_command() {
  return {"roughness", "the roughness sensitivity table: IRI 2 to 15 at curvatures 0, 150, 300",
          [](CLI::App& app) -> CommandBody {
            auto args = add_table_arguments(app);
            return [args] {
              TableInput input = load_table_input(*args);
              if (args->format == "json") return roughness_json(input);
              return file_layout_bytes(layout_named(args->layout), [&](Document& doc) {
                write_roughness_table(doc, input.data, input.labels);
              });
            };
          }};
}

}  // namespace gux::calc
