// The coefficients command: `gux-calc coefficients [--layout text|delimited] [--format
// json] [--lang CODE] FILE`, the cost coefficients by regression of a saved data set.
#include <string>

#include "layout_document.h"
#include "layouts/coefficients_table.h"
#include "platform/cp437_unicode.h"
#include "script_text.h"
#include "table_arguments.h"
#include "table_json.h"

namespace gux::calc {

namespace {

std::string fit_json(const Fit& fit, std::initializer_list<const char*> names) {
  std::string out = "{";
  size_t k = 0;
  for (const char* name : names)
    out += json_string(name) + ": " + value_text(fit.coefficients[k++]) + ", ";
  return out + "\"r_squared\": " + value_text(fit.r_squared) +
         ", \"standard_error\": " + value_text(fit.standard_error) + "}";
}

std::string coefficients_json(TableInput& input) {
  const CoefficientsTable table = coefficients_table(input.data);
  std::string out =
      "{\n  \"title\": " + json_string(cp437_to_utf8(input.data.title)) + ",\n  \"rows\": [\n";
  for (size_t k = 0; k < table.rows.size(); ++k) {
    const CoefficientRow& row = table.rows[k];
    out += "    {\"iri\": " + value_text(row.iri) + ", \"shares\": " + shares_json(row.shares) +
           ", \"cost_per_km\": " + value_text(row.per_km) + ", \"cost\": " + value_text(row.cost) +
           ", \"speed\": " + value_text(row.speed) + "}" + (k + 1 < table.rows.size() ? "," : "") +
           "\n";
  }
  out += "  ],\n  \"quadratic\": " + fit_json(table.fits.quadratic, {"a", "b", "c"}) +
         ",\n  \"exponential\": " + fit_json(table.fits.exponential, {"a", "b"}) + "\n}\n";
  return out;
}

}  // namespace

Subcommand coefficients_command() {
  return {"coefficients", "the cost coefficients by regression: IRI 2 to 20 and two fitted curves",
          [](CLI::App& app) -> CommandBody {
            auto args = add_table_arguments(app);
            return [args] {
              TableInput input = load_table_input(*args);
              if (args->format == "json") return coefficients_json(input);
              return file_layout_bytes(layout_named(args->layout), [&](Document& doc) {
                write_coefficients_table(doc, input.data, input.labels);
              });
            };
          }};
}

}  // namespace gux::calc
