// The chart command: `gux-calc chart FILE --variable N:MIN:MAX` runs the one-variable
// sensitivity chart and writes the delimited chart file the chart screen saves (--layout
// delimited) or what P prints (--layout print), or the steps' values as numbers
// (--format csv|json), or the chart as an SVG picture (--format svg).
#include <memory>
#include <optional>
#include <string>

#include "command_arguments.h"
#include "computed_document.h"
#include "core/json_writer.h"
#include "core/labels.h"
#include "core/script_names.h"
#include "layout_document.h"
#include "layouts/chart_files.h"
#include "layouts/chart_svg.h"
#include "script_text.h"
#include "sensitivity_options.h"
#include "subcommands.h"
#include "text_encoding.h"
#include "varied_arguments.h"

namespace gux::calc {

namespace {

// Builds the chart command in two stages that share one ChartArguments. During the parse the
// options write their words into it, and check_arguments turns those words into the varied input,
// the chart number and the view. When the command runs, its body computes the steps once from the
// data set and hands them to one writer: CSV or JSON numbers, the SVG picture, or a layout in the
// chosen encoding. The number writers loop over a span of charts, while the picture and the
// layouts receive the one view held in the arguments.
struct ChartArguments {
  std::string file;
  std::optional<std::string> language;
  std::string variable, result, compare;
  std::string layout = "delimited";
  // Empty unless --format is given, in which case the body falls through to the layout.
  std::string format;
  std::string encoding = kCp437Encoding;
  // What the words name, once checked.
  VariedArgument chosen_input;
  // A chart number, one less than the number of the result it shows. Without --result it stays
  // empty, and shown_span settles which charts the numbers cover.
  std::optional<int> chosen;  // --result
  ChartView view;
};

// Called from the parse callback, where a UsageError ends in exit status 2; thrown from the body
// it would be reported as a failure with status 1.
void check_arguments(ChartArguments& a) {
  a.chosen_input = varied_argument("--variable", a.variable);
  if (!a.result.empty()) a.chosen = shown_number("--result", a.result);
  // steps_csv and steps_json replace this number in their own copy of the view, so the default
  // counts for the picture and the layouts.
  a.view.chart = a.chosen.value_or(kShownOnEntry);
  if (!a.compare.empty()) {
    a.view.comparison = true;
    a.view.step = position_number("--compare", a.compare, kChartSteps);
  }
}

// Lists the steps chart by chart under one heading, so a single chart of eleven steps gives twelve
// lines. Fields are joined without quoting and must therefore hold no comma.
std::string steps_csv(const SensitivityChart& chart, const ChartArguments& a) {
  std::string out = "chart,result,step,x,value\r\n";
  // The copy lets the loop move the chart number while the comparison and its step stay the same
  // for each chart.
  ChartView view = a.view;
  const auto [first, last] = shown_span(a.chosen);
  for (view.chart = first; view.chart <= last; ++view.chart) {
    const ChartPicture picture = chart_picture(chart, view);
    // Steps count from 1 and index x and y directly, so element 0 is passed over and kChartSteps
    // must itself be a valid index.
    for (int s = 1; s <= kChartSteps; ++s) {
      out += std::to_string(view.chart) + "," + result_name(view.chart + 1) + "," +
             std::to_string(s) + "," + value_text(chart.x[size_t(s)]) + "," +
             value_text(picture.y[size_t(s)]) + "\r\n";
    }
  }
  return out;
}

// Gives the varied input and its step values once, then one object per chart whose values stand in
// the same order as those steps.
std::string steps_json(const DataSet& data, const LabelTables* labels,
                       const SensitivityChart& chart, const ChartArguments& a) {
  const VariedInput& v = chart.variable;
  std::string out;
  JsonWriter json(out);
  json.begin_object(JsonWriter::Wrap::kLines).key("title").utf8_string(title_text(data.title));
  json.key("variable").begin_object().key("input").utf8_string(input_name(v.input)).key("label");
  write_input_label(json, labels, v.input);
  json.key("minimum").number(v.minimum).key("maximum").number(v.maximum);
  json.key("steps").begin_array();
  for (int s = 1; s <= kChartSteps; ++s) json.number(chart.x[size_t(s)]);
  json.end_array().end_object().key("comparison");
  // The key is written either way, so a reader finds null rather than a missing key when no
  // comparison was asked for.
  if (a.view.comparison) {
    json.begin_object().key("step").integer(a.view.step).end_object();
  } else {
    json.null();
  }
  json.key("charts").begin_array(JsonWriter::Wrap::kLines);
  ChartView view = a.view;
  const auto [first, last] = shown_span(a.chosen);
  for (view.chart = first; view.chart <= last; ++view.chart) {
    // Results are numbered one above their charts: chart 1 is written with the name and label of
    // result 2.
    const int k = view.chart + 1;
    const ChartPicture picture = chart_picture(chart, view);
    json.begin_object().key("chart").integer(view.chart).key("result").utf8_string(result_name(k));
    json.key("label");
    write_result_label(json, labels, k);
    json.key("values").begin_array();
    for (int s = 1; s <= kChartSteps; ++s) json.number(picture.y[size_t(s)]);
    json.end_array().end_object();
  }
  json.end_array().end_object().end_line();
  return out;
}

}  // namespace

Subcommand chart_command() {
  return {"chart", "the one-variable sensitivity chart: one input over eleven steps",
          [](CommandOptions& app) -> CommandBody {
            // The options are bound to these fields and the callback and the body run after this
            // setup returns, so both lambdas hold the shared pointer to keep the fields alive.
            auto args = std::make_shared<ChartArguments>();
            add_data_file_argument(app, args->file)->required();
            add_varied_option(app, "--variable", args->variable,
                              "the input, by its number on the List of Variables\n"
                              "(1 to 65), and its first and last step values");
            add_shown_result_option(app, args->result, "chart");
            app.add("--compare", args->compare,
                    "percentages against step STEP (1 to 11), as the\n"
                    "comparison switch shows them")
                ->type_name("STEP");
            OptionRef layout =
                add_choice_option(app, "layout", args->layout, {"delimited", "print"},
                                  "the file the chart screen saves: delimited (the "
                                  "default) the delimited chart, print what it "
                                  "prints");
            add_numbers_format_option(app, args->format, {"csv", "json", "svg"},
                                      "the values as numbers instead: every step of the charts;\n"
                                      "svg: the chart as a picture, horizontal bars",
                                      layout, args->encoding);
            add_language_option(app, args->language);
            app.callback([args] { check_arguments(*args); });
            return [args] {
              return computed_document(args->file, args->language, [&](ComputableInput& input) {
                DataSet& data = input.data;
                const LabelTables* shown = input.found_labels();
                SensitivityChart chart = chart_steps(args->chosen_input.varied);
                // Has to come before the writers, which read the computed steps from chart.
                compute_chart(chart, data);
                if (args->format == "csv") return steps_csv(chart, *args);
                if (args->format == "json") return steps_json(data, shown, chart, *args);
                const LabelTables written_labels = input.labels_or_blank();
                const ChartPage page{data.title, written_labels, chart, args->view};
                if (args->format == "svg") return chart_svg(page);
                // Both layouts are encoded as Layout::kText; --layout decides only which writer
                // fills the document.
                return file_layout_bytes(args->encoding, Layout::kText, [&](Document& doc) {
                  if (args->layout == "print") {
                    write_chart_printout(doc.out, page);
                  } else {
                    write_delimited_chart_file(doc.out, page);
                  }
                });
              });
            };
          }};
}

}  // namespace gux::calc
