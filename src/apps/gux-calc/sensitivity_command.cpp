// The sensitivity command: `gux-calc sensitivity FILE --variable N --min A --max B
// --interval D --compare C` writes the one-variable sensitivity table as the interactive
// program saves it (--layout text|delimited|dump, the dump with --results LO:HI), or its
// rows as numbers (--format csv|json).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "command_arguments.h"
#include "core/json_writer.h"
#include "core/labels.h"
#include "core/numeric_prompt.h"
#include "core/variable_list.h"
#include "data_set_input.h"
#include "layout_document.h"
#include "layouts/sensitivity_table.h"
#include "script_text.h"
#include "subcommands.h"
#include "text_encoding.h"
#include "varied_arguments.h"

namespace gux::calc {

namespace {

struct SensitivityArguments {
  std::string file;
  std::optional<std::string> language;
  std::string variable, minimum, maximum, interval, comparison;
  std::string layout = "text";
  std::string format;
  std::string encoding = kCp437Encoding;
  std::string results;
  // What the words name, once checked.
  int list_number = 0;
  SensitivityRange range;
  float low = 0, high = 0;
};

// The column names of the rows for scripts: x, the eleven shares, total, speed, change.
constexpr const char* kShareNames[] = {"fuel", "lubr", "tire", "crew", "pass", "carg",
                                       "ml",   "mp",   "depr", "inte", "over"};

// The checks the variable prompt and the interval prompt make, as usage errors.
void check_arguments(SensitivityArguments& a) {
  const std::optional<int> k = chosen_list_number(strict_value("--variable", a.variable));
  if (!k) {
    throw UsageError("--variable", "the variable number must lie from 1 to 65");
  }
  a.list_number = *k;
  a.range.minimum = strict_value("--min", a.minimum);
  a.range.maximum = strict_value("--max", a.maximum);
  a.range.interval = strict_value("--interval", a.interval);
  a.range.comparison = strict_value("--compare", a.comparison);
  const RangeRefusal refusal = refuse_range(a.range.minimum, a.range.maximum, a.range.interval);
  if (refusal != RangeRefusal::kNone) {
    throw UsageError("--interval", std::string(refusal_note(refusal)));
  }
  const bool dump = a.format.empty() && a.layout == "dump";
  if (dump != !a.results.empty()) {
    throw UsageError("--results", dump ? "the dump layout needs --results LO:HI"
                                       : "only --layout dump lists results");
  }
  if (dump) {
    const size_t colon = a.results.find(':');
    if (colon == std::string::npos) throw UsageError("--results", "give LO:HI");
    a.low = strict_value("--results", a.results.substr(0, colon));
    a.high = strict_value("--results", a.results.substr(colon + 1));
  }
}

std::string rows_csv(const std::vector<SensitivityRow>& rows) {
  std::string out = "x";
  for (const char* name : kShareNames) out += std::string(",") + name;
  out += ",total,speed,change\r\n";
  for (const SensitivityRow& row : rows) {
    out += value_text(row.x);
    for (float share : row.shares) out += "," + value_text(share);
    out += "," + value_text(row.total) + "," + value_text(row.speed) + "," +
           value_text(row.change) + "\r\n";
  }
  return out;
}

std::string rows_json(const DataSet& data, const LabelTables* labels, const SensitivityArguments& a,
                      const SensitivityTable& table, const std::vector<SensitivityRow>& rows) {
  std::string out;
  JsonWriter json(out);
  json.begin_object(JsonWriter::Wrap::kLines).key("title").cp437_string(data.title);
  json.key("variable").begin_object().key("number").integer(a.list_number);
  json.key("input").integer(table.input).key("label");
  write_input_label(json, labels, table.input);
  json.end_object();
  json.key("minimum").number(table.range.minimum).key("maximum").number(table.range.maximum);
  json.key("interval").number(table.range.interval);
  json.key("comparison").number(table.range.comparison);
  json.key("comparison_total").number(table.comparison_total);
  json.key("rows").begin_array(JsonWriter::Wrap::kLines);
  for (const SensitivityRow& row : rows) {
    json.begin_object().key("x").number(row.x).key("shares").begin_object();
    for (size_t k = 0; k < row.shares.size(); ++k) json.key(kShareNames[k]).number(row.shares[k]);
    json.end_object().key("total").number(row.total).key("speed").number(row.speed);
    json.key("change").number(row.change).end_object();
  }
  json.end_array().end_object().end_line();
  return out;
}

}  // namespace

Subcommand sensitivity_command() {
  return {
      "sensitivity",
      "the one-variable sensitivity table: one input over a range against a comparison value",
      [](CommandOptions& app) -> CommandBody {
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
        OptionRef layout =
            add_choice_option(app, "layout", args->layout, {"text", "delimited", "dump"},
                              "the table as the Tables menu saves it: text (the default) as "
                              "plain text, delimited as delimited text; dump: every row's "
                              "results LO to HI (--results)");
        app.add("--results", args->results, "for the dump: the result numbers LO to HI to list")
            ->type_name("LO:HI");
        add_choice_option(app, "format", args->format, {"csv", "json"},
                          "the rows as numbers instead of a layout: x, the\n"
                          "eleven shares, total, speed and change")
            ->excludes(layout)
            ->excludes(add_encoding_option(app, args->encoding));
        add_language_option(app, args->language);
        app.callback([args] { check_arguments(*args); });
        return [args] {
          return naming_file(data_file_name(args->file), [&] {
            ComputableInput input = load_computable(args->file, args->language);
            DataSet& data = input.data;
            const LabelTables* shown = input.found_labels();
            SensitivityTable table;
            table.input = variable_input(args->list_number);
            table.range = args->range;
            table.dump_low = args->low;
            table.dump_high = args->high;
            table.comparison_total = comparison_run(data, table.input, table.range.comparison);
            if (args->format == "csv") return rows_csv(sensitivity_rows(data, table));
            if (args->format == "json") {
              return rows_json(data, shown, *args, table, sensitivity_rows(data, table));
            }
            const LabelTables written_labels = input.labels_or_blank();
            return in_encoding(args->encoding,
                               file_layout_bytes(layout_named(args->layout), [&](Document& doc) {
                                 write_sensitivity_table(doc, data, written_labels, table);
                               }));
          });
        };
      }};
}

}  // namespace gux::calc
