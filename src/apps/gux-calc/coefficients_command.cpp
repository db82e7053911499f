// The coefficients command: `gux-calc coefficients [--layout text|delimited] [--format
// json] [--lang CODE] FILE`, the cost coefficients by regression of a saved data set.
#include <string>

#include "core/json_writer.h"
#include "data_set_input.h"
#include "layout_document.h"
#include "layouts/coefficients_table.h"
#include "subcommands.h"
#include "table_arguments.h"
#include "table_json.h"
#include "text_encoding.h"

namespace gux::calc {

namespace {

void write_fit(JsonWriter& json, const Fit& fit, std::initializer_list<const char*> names) {
  json.begin_object();
  size_t k = 0;
  for (const char* name : names) json.key(name).number(fit.coefficients[k++]);
  json.key("r_squared").number(fit.r_squared);
  json.key("standard_error").number(fit.standard_error).end_object();
}

std::string coefficients_json(TableInput& input) {
  const CoefficientsTable table = coefficients_table(input.data);
  std::string out;
  JsonWriter json(out);
  json.begin_object(JsonWriter::Wrap::kLines).key("title").cp437_string(input.data.title);
  json.key("rows").begin_array(JsonWriter::Wrap::kLines);
  for (const CoefficientRow& row : table.rows) {
    json.begin_object().key("iri").number(row.iri).key("shares");
    write_shares(json, row.shares);
    json.key("cost_per_km").number(row.per_km).key("cost").number(row.cost);
    json.key("speed").number(row.speed).end_object();
  }
  json.end_array().key("quadratic");
  write_fit(json, table.fits.quadratic, {"a", "b", "c"});
  json.key("exponential");
  write_fit(json, table.fits.exponential, {"a", "b"});
  json.end_object().end_line();
  return out;
}

}  // namespace

Subcommand coefficients_command() {
  return {"coefficients", "the cost coefficients by regression: IRI 2 to 20 and two fitted curves",
          [](CommandOptions& app) -> CommandBody {
            auto args = add_table_arguments(app);
            return [args] {
              return naming_file(data_file_name(args->file), [&] {
                TableInput input = load_table_input(*args);
                if (args->format == "json") return coefficients_json(input);
                return in_encoding(
                    args->encoding,
                    file_layout_bytes(layout_named(args->layout), [&](Document& doc) {
                      write_coefficients_table(doc, input.data, input.labels);
                    }));
              });
            };
          }};
}

}  // namespace gux::calc
