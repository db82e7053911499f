// The roughness command: `gux-calc roughness [--layout text|delimited] [--format json]
// [--lang CODE] FILE`, the roughness sensitivity table of a saved data set.
#include <string>

#include "core/json_writer.h"
#include "data_set_input.h"
#include "layout_document.h"
#include "layouts/roughness_table.h"
#include "subcommands.h"
#include "table_arguments.h"
#include "table_json.h"
#include "text_encoding.h"

namespace gux::calc {

namespace {

std::string roughness_json(TableInput& input) {
  std::string out;
  JsonWriter json(out);
  json.begin_object(JsonWriter::Wrap::kLines).key("title").cp437_string(input.data.title);
  json.key("rows").begin_array(JsonWriter::Wrap::kLines);
  for (const RoughnessRow& row : roughness_rows(input.data)) {
    json.begin_object().key("curvature").number(row.curvature).key("iri").number(row.iri);
    json.key("shares");
    write_shares(json, row.shares);
    json.key("total").number(row.total).key("speed").number(row.speed);
    json.key("change").number(row.change).end_object();
  }
  json.end_array().end_object().end_line();
  return out;
}

}  // namespace

Subcommand roughness_command() {
  return {"roughness", "the roughness sensitivity table: IRI 2 to 15 at curvatures 0, 150, 300",
          [](CommandOptions& app) -> CommandBody {
            auto args = add_table_arguments(app);
            return [args] {
              return naming_file(data_file_name(args->file), [&] {
                TableInput input = load_table_input(*args);
                if (args->format == "json") return roughness_json(input);
                return in_encoding(
                    args->encoding,
                    file_layout_bytes(layout_named(args->layout), [&](Document& doc) {
                      write_roughness_table(doc, input.data, input.labels);
                    }));
              });
            };
          }};
}

}  // namespace gux::calc
