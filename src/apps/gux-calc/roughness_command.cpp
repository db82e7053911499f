// The roughness command: `gux-calc roughness [--layout text|delimited | --format csv|json]
// [--lang CODE] FILE`, the roughness sensitivity table of a saved data set.
#include <string>
#include <utility>

#include "computed_document.h"
#include "core/json_writer.h"
#include "core/script_names.h"
#include "layout_document.h"
#include "layouts/roughness_table.h"
#include "subcommands.h"
#include "table_arguments.h"
#include "table_rows.h"

namespace gux::calc {

namespace {

// Curvature V(8), roughness V(4), the shares, total R(13), speed R(12) and the change.
TableRows table_rows(DataSet& data) {
  TableRows rows;
  // The columns are declared in the order in which the loop fills a row: curvature, roughness, the
  // shares, then total, speed and change. A change to one order needs the same change to the
  // other, or values land under the wrong heading.
  rows.input(8).input(4).shares().result(13).result(12).named("change");
  for (const RoughnessRow& r : roughness_rows(data)) {
    Row row{r.curvature, r.iri};
    append_shares(row, r.shares);
    row.insert(row.end(), {r.total, r.speed, r.change});
    rows.add(std::move(row));
  }
  return rows;
}

// Title, labels and rows are written in that order into one string. The labels sit beside the
// rows, once for the whole table, instead of being repeated in every row.
std::string roughness_json(const ComputableInput& input, const TableRows& rows) {
  std::string out;
  JsonWriter json(out);
  json.begin_object(JsonWriter::Wrap::kLines)
      .key("title")
      .utf8_string(title_text(input.data.title));
  json.key("labels");
  rows.write_labels(json, input.found_labels());
  json.key("rows");
  rows.write_rows(json);
  json.end_object().end_line();
  return out;
}

}  // namespace

Subcommand roughness_command() {
  return {"roughness", "the roughness sensitivity table: IRI 2 to 15 at curvatures 0, 150, 300",
          [](CommandOptions& app) -> CommandBody {
            auto args = add_table_arguments(app);
            return [args] {
              return computed_document(args->file, args->language, [&](ComputableInput& input) {
                // An explicit number format wins over the layout: csv and json build the rows and
                // return early, and the layout is reached with neither. That path takes
                // labels_or_blank, because the layout writer needs label tables even where none
                // were found.
                if (args->format == "csv") {
                  return table_rows(input.data).csv(args->labels, input.found_labels());
                }
                if (args->format == "json") return roughness_json(input, table_rows(input.data));
                return file_layout_bytes(
                    args->encoding, layout_named(args->layout), [&](Document& doc) {
                      write_roughness_table(doc, input.data, input.labels_or_blank());
                    });
              });
            };
          }};
}

}  // namespace gux::calc
