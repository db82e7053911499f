// The sensitivity command: `gux-calc sensitivity FILE --variable N --min A --max B
// --interval D --compare C` writes the one-variable sensitivity table as the interactive
// program saves it (--layout text|delimited|dump, the dump with --results LO:HI), or its
// rows as numbers (--format csv|json [--labels]).
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "command_arguments.h"
#include "computed_document.h"
#include "core/json_writer.h"
#include "core/labels.h"
#include "core/numeric_prompt.h"
#include "core/script_names.h"
#include "core/variable_list.h"
#include "layout_document.h"
#include "layouts/sensitivity_table.h"
#include "script_text.h"
#include "sensitivity_options.h"
#include "subcommands.h"
#include "table_arguments.h"
#include "table_rows.h"
#include "text_encoding.h"
#include "varied_arguments.h"

namespace gux::calc {

namespace {

// The numeric options are kept as the words typed. check_arguments converts them and fills the
// fields at the end, which hold only their defaults until it has run.
struct SensitivityArguments {
  std::string file;
  std::optional<std::string> language;
  std::string variable, minimum, maximum, interval, comparison;
  std::string layout = "text";
  // Empty means that no number format was asked for and the layout decides the output.
  std::string format;
  std::string encoding = kCp437Encoding;
  bool labels = false;
  std::string results;
  // What the words name, once checked.
  int list_number = 0;
  SensitivityRange range;
  float low = 0, high = 0;
};

// The checks the variable prompt and the interval prompt make, as usage errors.
void check_arguments(SensitivityArguments& a) {
  check_labels_option(a.labels, a.format);
  // Two steps can refuse the variable: strict_value when the text is no number, and
  // chosen_list_number, which returns nothing for a number it does not accept.
  const std::optional<int> k = chosen_list_number(strict_value("--variable", a.variable));
  if (!k) {
    throw UsageError("--variable", "the variable number must lie from 1 to 65");
  }
  a.list_number = *k;
  a.range.minimum = strict_value("--min", a.minimum);
  a.range.maximum = strict_value("--max", a.maximum);
  a.range.interval = strict_value("--interval", a.interval);
  a.range.comparison = strict_value("--compare", a.comparison);
  // The three values are judged together, since the step is measured against both ends of the
  // range. A refusal is reported under --interval whichever of them caused it.
  const RangeRefusal refusal = refuse_range(a.range.minimum, a.range.maximum, a.range.interval);
  if (refusal != RangeRefusal::kNone) {
    throw UsageError("--interval", std::string(refusal_note(refusal)));
  }
  // The layout counts only when no number format is given, because --format replaces the layout.
  const bool dump = a.format.empty() && a.layout == "dump";
  // The dump layout and --results must come together or not at all. A dump without results gives
  // true != false and the first message; the text layout with "12:24" gives false != true and the
  // second.
  if (dump != !a.results.empty()) {
    throw UsageError("--results", dump ? "the dump layout needs --results LO:HI"
                                       : "only --layout dump lists results");
  }
  if (dump) {
    // For "12:24" the colon is at 2, so low is read from "12" and high from "24". Both halves go
    // through strict_value like the other numbers.
    const size_t colon = a.results.find(':');
    if (colon == std::string::npos) throw UsageError("--results", "give LO:HI");
    a.low = strict_value("--results", a.results.substr(0, colon));
    a.high = strict_value("--results", a.results.substr(colon + 1));
  }
}

// The varied input's value x, the shares, the total R(13), the speed R(12) and the change.
TableRows table_rows(const std::vector<SensitivityRow>& rows) {
  TableRows table;
  // These columns must stay in the order in which the loop fills a row: x, the shares, total,
  // speed, change.
  table.named("x").shares().result(13).result(12).named("change");
  for (const SensitivityRow& r : rows) {
    Row row{r.x};
    append_shares(row, r.shares);
    row.insert(row.end(), {r.total, r.speed, r.change});
    table.add(std::move(row));
  }
  return table;
}

// Writes the settings of the table ahead of its rows, so the document can be read without the
// command line that made it. The rows arrive already computed; nothing is calculated here.
std::string rows_json(const DataSet& data, const LabelTables* labels, const SensitivityArguments& a,
                      const SensitivityTable& table, const TableRows& rows) {
  std::string out;
  JsonWriter json(out);
  json.begin_object(JsonWriter::Wrap::kLines).key("title").utf8_string(title_text(data.title));
  // Two numberings meet in this object: number is the place in the list of variables, as typed,
  // while the name and the label belong to the model input it stands for. The object must be
  // closed before the range keys, which belong to the outer one.
  json.key("variable").begin_object().key("number").integer(a.list_number);
  json.key("input").utf8_string(input_name(table.input)).key("label");
  write_input_label(json, labels, table.input);
  json.end_object();
  json.key("minimum").number(table.range.minimum).key("maximum").number(table.range.maximum);
  json.key("interval").number(table.range.interval);
  json.key("comparison").number(table.range.comparison);
  // The total at the comparison value, against which the change column of the rows is measured.
  json.key("comparison_total").number(table.comparison_total);
  json.key("labels");
  rows.write_labels(json, labels);
  json.key("rows");
  rows.write_rows(json);
  json.end_object().end_line();
  return out;
}

}  // namespace

Subcommand sensitivity_command() {
  return {
      "sensitivity",
      "the one-variable sensitivity table: one input over a range against a comparison value",
      [](CommandOptions& app) -> CommandBody {
        // Held by shared pointer because the parse callback and the returned body both use the
        // arguments after this function has returned.
        auto args = std::make_shared<SensitivityArguments>();
        add_data_file_argument(app, args->file)->required();
        app.add("--variable", args->variable,
                "the list number of the input to vary, 1 to 65, as on\n"
                "the List of Variables")
            ->type_name("N")
            ->required();
        app.add("--min", args->minimum, "the first value of the input")->type_name("A")->required();
        app.add("--max", args->maximum, "the last value the rows may reach")
            ->type_name("B")
            ->required();
        app.add("--interval", args->interval,
                "the step; not 0, large enough to change the minimum,\n"
                "and at most 10000 rows")
            ->type_name("D")
            ->required();
        app.add("--compare", args->comparison,
                "the value whose total the change column compares with")
            ->type_name("C")
            ->required();
        // The option's handle is kept so that --format can be declared incompatible with it below.
        OptionRef layout =
            add_choice_option(app, "layout", args->layout, {"text", "delimited", "dump"},
                              "the table as the Tables menu saves it: text (the default) as "
                              "plain text, delimited as delimited text; dump: every row's "
                              "results LO to HI (--results)");
        app.add("--results", args->results, "for the dump: the result numbers LO to HI to list")
            ->type_name("LO:HI");
        // Also registers --encoding, which is why the encoding field is passed along.
        add_numbers_format_option(app, args->format, {"csv", "json"},
                                  "the rows as numbers instead of a layout: x, the shares\n"
                                  "R26 to R36 of the cost items, the total cost R13, the\n"
                                  "mean speed R12 and the change",
                                  layout, args->encoding);
        add_labels_option(app, args->labels);
        add_language_option(app, args->language);
        // Runs once the options are parsed, before the body, so wrong arguments are refused before
        // the data set is loaded, and the body can rely on the converted fields.
        app.callback([args] { check_arguments(*args); });
        return [args] {
          return computed_document(args->file, args->language, [&](ComputableInput& input) {
            DataSet& data = input.data;
            const LabelTables* shown = input.found_labels();
            SensitivityTable table;
            // The list number is translated to the model's input number here; the runs and the
            // JSON label use the latter.
            table.input = variable_input(args->list_number);
            table.range = args->range;
            table.dump_low = args->low;
            table.dump_high = args->high;
            // The table must be complete before the rows are made or written, since the change
            // column needs this total. It is computed once, ahead of the choice of format.
            table.comparison_total = comparison_run(data, table.input, table.range.comparison);
            // The rows are computed inside the branch that needs them; the layout path hands the
            // table to its writer instead.
            if (args->format == "csv") {
              return table_rows(sensitivity_rows(data, table)).csv(args->labels, shown);
            }
            if (args->format == "json") {
              return rows_json(data, shown, *args, table,
                               table_rows(sensitivity_rows(data, table)));
            }
            // The layout writer takes label tables by reference, not a pointer that may be null,
            // so blank ones stand in when no language file was found.
            const LabelTables written_labels = input.labels_or_blank();
            return file_layout_bytes(
                args->encoding, layout_named(args->layout),
                [&](Document& doc) { write_sensitivity_table(doc, data, written_labels, table); });
          });
        };
      }};
}

}  // namespace gux::calc
