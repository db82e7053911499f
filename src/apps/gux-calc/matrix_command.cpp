// The matrix command: `gux-calc matrix FILE --columns N:MIN:MAX --rows N:MIN:MAX` runs the
// two-variable sensitivity matrix and writes the file the matrix screen saves (--layout
// delimited, graph or plain, or print for what P prints), or the whole grid as numbers
// (--format csv|json), or a heat map of the matrix as an SVG picture (--format svg).
#include <memory>
#include <optional>
#include <string>

#include "command_arguments.h"
#include "computed_document.h"
#include "core/json_writer.h"
#include "core/labels.h"
#include "core/script_names.h"
#include "layout_document.h"
#include "layouts/matrix_files.h"
#include "layouts/matrix_svg.h"
#include "script_text.h"
#include "sensitivity_options.h"
#include "subcommands.h"
#include "text_encoding.h"
#include "varied_arguments.h"

namespace gux::calc {

namespace {

// The strings hold the words as the parser stores them, and check_arguments turns them into first,
// second, chosen, view and scale. An empty string stands for an option that was not given, so the
// tests on result, compare, multiplier and format ask empty().
struct MatrixArguments {
  std::string file;
  std::optional<std::string> language;
  std::string columns, rows, result, compare, multiplier;
  std::string layout = "delimited";
  std::string format;
  std::string encoding = kCp437Encoding;
  // What the words name, once checked.
  VariedArgument first, second;
  // Without --result this stays empty, and shown_span gets it that way in the CSV and JSON
  // writers; the single view falls back to kShownOnEntry instead.
  std::optional<int> chosen;  // --result
  MatrixView view;
  float scale = 0;
};

// Runs before the command body, which takes the checked fields as they are. Whatever is wrong in
// the words themselves is thrown here, before the data file is loaded or the matrix computed.
void check_arguments(MatrixArguments& a) {
  a.first = varied_argument("--columns", a.columns);
  a.second = varied_argument("--rows", a.rows);
  // One input cannot hold a row value and a column value in the same cell, so both axes on one
  // variable are refused. The test compares the typed numbers, not the ranges: the same number
  // with another MIN:MAX is still refused.
  if (a.second.typed == a.first.typed) {
    throw UsageError("--rows", "the second variable number must differ from the first");
  }
  if (!a.result.empty()) a.chosen = shown_number("--result", a.result);
  // This choice matters to the heat map and the layouts, which get the view whole. The CSV and
  // JSON writers set matrix afresh in their loops and keep only the comparison from the view.
  a.view.matrix = a.chosen.value_or(kShownOnEntry);
  if (!a.compare.empty()) {
    // For "3,5" the comma is at 1, so the row comes from "3" and the column from "5". Only the
    // first comma splits: "3,5,6" hands "5,6" to position_number as the column.
    const size_t comma = a.compare.find(',');
    if (comma == std::string::npos) throw UsageError("--compare", "give ROW,COL");
    a.view.comparison = true;
    a.view.row = position_number("--compare", a.compare.substr(0, comma), kGridSteps);
    a.view.column = position_number("--compare", a.compare.substr(comma + 1), kGridSteps);
  }
  // An empty format means that a layout file is wanted. The multiplier reaches only the graph and
  // plain writers, so with any other output it is refused rather than silently dropped. When it is
  // not given, scale keeps its 0, the same as typing 0.
  const bool scaled = a.format.empty() && (a.layout == "graph" || a.layout == "plain");
  if (!a.multiplier.empty()) {
    if (!scaled) throw UsageError("--multiplier", "only the graph and plain files scale");
    a.scale = strict_value("--multiplier", a.multiplier);
  }
}

// Writes one axis of the grid as an object: the input's name and label, its range, and the values
// along the axis. The values array has one slot more than there are steps; steps count from 1, so
// slot 0 is left out.
void write_input(JsonWriter& json, const LabelTables* labels, const VariedArgument& a,
                 const std::array<float, kGridSteps + 1>& values) {
  json.begin_object().key("input").utf8_string(input_name(a.varied.input)).key("label");
  write_input_label(json, labels, a.varied.input);
  json.key("minimum").number(a.varied.minimum).key("maximum").number(a.varied.maximum);
  json.key("values").begin_array();
  for (int s = 1; s <= kGridSteps; ++s) json.number(values[size_t(s)]);
  json.end_array().end_object();
}

// Builds one line per cell, by matrix, then row, then column, so each matrix of the 8 x 8 grid
// adds 64 lines. Row and column numbers start at 1 like the indexes of m.r and m.c, and every line
// ends in CR LF, the header too.
std::string grid_csv(const SensitivityMatrix& m, const MatrixArguments& a) {
  std::string out = "matrix,result,row,column,row_value,column_value,value\r\n";
  MatrixView view = a.view;
  const auto [first, last] = shown_span(a.chosen);
  // Both ends of the span belong to it, hence <=. The loop moves the matrix number in a copy of
  // the view, so the comparison cell stays the same for each matrix written.
  for (view.matrix = first; view.matrix <= last; ++view.matrix) {
    for (int i = 1; i <= kGridSteps; ++i) {
      for (int j = 1; j <= kGridSteps; ++j) {
        // A matrix's result number is one above its own: matrix 1 shows result 2. shown_cell takes
        // the column before the row, so j comes first; swapping them would transpose the cells
        // against the row and column values on the same line.
        out += std::to_string(view.matrix) + "," + result_name(view.matrix + 1) + "," +
               std::to_string(i) + "," + std::to_string(j) + "," + value_text(m.r[size_t(i)]) +
               "," + value_text(m.c[size_t(j)]) + "," + value_text(shown_cell(m, view, j, i)) +
               "\r\n";
      }
    }
  }
  return out;
}

// Writes the grid as one object: the title, both axes, the comparison cell and then the matrices.
// The first input goes with m.c as the columns and the second with m.r as the rows, the same
// pairing as in the CSV.
std::string grid_json(const DataSet& data, const LabelTables* labels, const SensitivityMatrix& m,
                      const MatrixArguments& a) {
  std::string out;
  JsonWriter json(out);
  json.begin_object(JsonWriter::Wrap::kLines).key("title").utf8_string(title_text(data.title));
  json.key("columns");
  write_input(json, labels, a.first, m.c);
  json.key("rows");
  write_input(json, labels, a.second, m.r);
  json.key("comparison");
  // The key is written either way, with null when no comparison was asked for, so a reader can
  // tell percentages from plain values without looking for a missing key.
  if (a.view.comparison) {
    json.begin_object().key("row").integer(a.view.row).key("column").integer(a.view.column);
    json.end_object();
  } else {
    json.null();
  }
  json.key("matrices").begin_array(JsonWriter::Wrap::kLines);
  MatrixView view = a.view;
  const auto [first, last] = shown_span(a.chosen);
  for (view.matrix = first; view.matrix <= last; ++view.matrix) {
    const int k = view.matrix + 1;
    json.begin_object()
        .key("matrix")
        .integer(view.matrix)
        .key("result")
        .utf8_string(result_name(k));
    json.key("label");
    write_result_label(json, labels, k);
    json.key("cells").begin_array();
    // Each inner array is a row, read across its columns. JSON arrays count from 0, so the cell in
    // row 2, column 3 is found at cells[1][2].
    for (int i = 1; i <= kGridSteps; ++i) {
      json.begin_array();
      for (int j = 1; j <= kGridSteps; ++j) json.number(shown_cell(m, view, j, i));
      json.end_array();
    }
    json.end_array().end_object();
  }
  json.end_array().end_object().end_line();
  return out;
}

}  // namespace

// Setup and work are kept apart: the outer lambda declares the options and returns the body, which
// does the computing when it is called and returns the bytes to write.
Subcommand matrix_command() {
  return {"matrix", "the two-variable sensitivity matrix: two inputs over an 8 x 8 grid",
          [](CommandOptions& app) -> CommandBody {
            // The options are bound to fields of this object and filled after this lambda has
            // returned. The callback and the body each hold a share of it, which keeps those
            // fields alive; a local object would be gone by then.
            auto args = std::make_shared<MatrixArguments>();
            add_data_file_argument(app, args->file)->required();
            add_varied_option(app, "--columns", args->columns,
                              "the first input, by its number on the List of Variables\n"
                              "(1 to 65), and the first and last column values");
            add_varied_option(app, "--rows", args->rows,
                              "the second input, a number other than the first, and\n"
                              "the first and last row values");
            add_shown_result_option(app, args->result, "matrix");
            app.add("--compare", args->compare,
                    "percentages against the cell in row ROW, column COL (1 to 8),\n"
                    "as the comparison switch shows them")
                ->type_name("ROW,COL");
            OptionRef layout = add_choice_option(
                app, "layout", args->layout, {"delimited", "graph", "plain", "print"},
                "the file the matrix screen saves: delimited (the default) "
                "the delimited matrix, graph the matrix for graphing "
                "packages (saved there as .DAT), plain the plain matrix, "
                "print what it prints");
            app.add("--multiplier", args->multiplier,
                    "for graph and plain: the cells times X (0 writes them as shown)")
                ->type_name("X");
            add_numbers_format_option(app, args->format, {"csv", "json", "svg"},
                                      "the grid as numbers instead: every cell of the matrices;\n"
                                      "svg: the matrix as a heat map picture",
                                      layout, args->encoding);
            add_language_option(app, args->language);
            app.callback([args] { check_arguments(*args); });
            return [args] {
              return computed_document(args->file, args->language, [&](ComputableInput& input) {
                DataSet& data = input.data;
                const LabelTables* shown = input.found_labels();
                // The grid is laid out from the two checked ranges first, then compute_matrix
                // fills it from the data set. Each writer below reads the finished matrix, so this
                // has to come before the choice of output.
                SensitivityMatrix matrix = matrix_grid(args->first.varied, args->second.varied);
                compute_matrix(matrix, data);
                // The number formats are tested before the layouts, so a layout is written only
                // when no format was chosen. JSON takes the labels as a pointer that may be null,
                // while the picture and the layouts need a whole set, blank if none was found.
                if (args->format == "csv") return grid_csv(matrix, *args);
                if (args->format == "json") return grid_json(data, shown, matrix, *args);
                const LabelTables written_labels = input.labels_or_blank();
                const MatrixPage page{data.title, written_labels, matrix, args->view};
                if (args->format == "svg") return matrix_svg(page);
                return file_layout_bytes(args->encoding, Layout::kText, [&](Document& doc) {
                  // Only graph and plain take the scale, in step with the check on --multiplier.
                  // The last branch is the delimited file, which is also the default.
                  if (args->layout == "graph") {
                    write_graph_matrix_file(doc.out, page, args->scale);
                  } else if (args->layout == "plain") {
                    write_plain_matrix_file(doc.out, page, args->scale);
                  } else if (args->layout == "print") {
                    write_matrix_printout(doc.out, page);
                  } else {
                    write_delimited_matrix_file(doc.out, page);
                  }
                });
              });
            };
          }};
}

}  // namespace gux::calc
