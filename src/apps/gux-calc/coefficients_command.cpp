// The coefficients command: `gux-calc coefficients [--layout text|delimited | --format
// csv|json] [--lang CODE] FILE`, the cost coefficients by regression of a saved data set.
#include <string>
#include <utility>

#include "computed_document.h"
#include "core/json_writer.h"
#include "core/script_names.h"
#include "layout_document.h"
#include "layouts/coefficients_table.h"
#include "subcommands.h"
#include "table_arguments.h"
#include "table_rows.h"

namespace gux::calc {

namespace {

// Computes the regression table of a data set and writes it as CSV, JSON or a layout. For the
// numbers, table_rows turns the computed table into labelled rows that CSV and JSON share, and
// JSON adds the two fitted curves through write_fit. The layouts skip those rows and pass the data
// set straight to write_coefficients_table.
void write_fit(JsonWriter& json, const Fit& fit, std::initializer_list<const char*> names) {
  json.begin_object();
  size_t k = 0;
  // The names decide how many coefficients are written and must not outnumber those of the fit:
  // three names take elements 0 to 2, two names take 0 and 1.
  for (const char* name : names) json.key(name).number(fit.coefficients[k++]);
  json.key("r_squared").number(fit.r_squared);
  json.key("standard_error").number(fit.standard_error).end_object();
}

// Roughness V(4), the shares, the cost per vehicle-km R(13) / 1000, the same rounded as
// the fits take it, and the speed R(12).
TableRows table_rows(const CoefficientsTable& table) {
  // The columns declared here and the values appended below must keep the same order, since a
  // value is tied to its column only by position.
  TableRows rows;
  rows.input(4).shares().named("cost_per_km").named("cost").result(12);
  for (const CoefficientRow& r : table.rows) {
    Row row{r.iri};
    append_shares(row, r.shares);
    row.insert(row.end(), {r.per_km, r.cost, r.speed});
    rows.add(std::move(row));
  }
  return rows;
}

// Uses the same rows as the CSV output, then adds each curve with its own coefficient names.
std::string coefficients_json(const ComputableInput& input, const CoefficientsTable& table) {
  const TableRows rows = table_rows(table);
  std::string out;
  JsonWriter json(out);
  json.begin_object(JsonWriter::Wrap::kLines)
      .key("title")
      .utf8_string(title_text(input.data.title));
  json.key("labels");
  rows.write_labels(json, input.found_labels());
  json.key("rows");
  rows.write_rows(json);
  json.key("quadratic");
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
              return computed_document(args->file, args->language, [&](ComputableInput& input) {
                if (args->format == "csv") {
                  // CSV carries the rows alone; the fitted curves in the computed table are not
                  // written here.
                  return table_rows(coefficients_table(input.data))
                      .csv(args->labels, input.found_labels());
                }
                if (args->format == "json") {
                  return coefficients_json(input, coefficients_table(input.data));
                }
                return file_layout_bytes(
                    args->encoding, layout_named(args->layout), [&](Document& doc) {
                      write_coefficients_table(doc, input.data, input.labels_or_blank());
                    });
              });
            };
          }};
}

}  // namespace gux::calc
