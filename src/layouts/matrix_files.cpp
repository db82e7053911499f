/*
 * Turns one matrix page into text in four ways: three files for other programs and one sheet for
 * the printer. The file writers share write_column_header and write_data_rows, which take each
 * cell from written_cell and format it with file_cell, while the printout builds its own
 * fixed-width grid with printed_cell. Both paths read shown_cell, so the view's choice of matrix
 * and comparison reaches them alike. Grid indices run from 1 to kGridSteps, and shown_cell takes
 * the column before the row.
 */
#include "layouts/matrix_files.h"

#include <cfloat>
#include <cmath>

#include "core/decimal_rounding.h"
#include "core/number_format.h"
#include "core/program_version.h"
#include "layouts/destination_document.h"
#include "layouts/document.h"
#include "layouts/printout_heading.h"

namespace gux {

namespace {

// The picture of a cell in the files: a comma and a blank, then 8 positions with 2
// decimals, or the exponent form from 99999.99 on and for a value beyond single precision
// (a cell scaled by the multiplier).
std::string file_cell(double v) {
  // The limit is the single-precision 99999.99, widened so that a double is compared with the same
  // value printed_cell uses. The first test is signed and misses a product such as -1E+39; the
  // magnitude test sends that to the exponent form.
  const bool exponent = v >= double(99999.99f) || std::fabs(v) > double(FLT_MAX);
  return format_picture(exponent ? "_,_ #.##^^^^" : "_,_ #####.##", v);
}

// The same value on the screen and the printer: a blank, then the field.
std::string printed_cell(float v) {
  return format_picture(v < 99999.99f ? " #####.##" : " #.##^^^^", double(v));
}

// A cell as the graph and plain files write it: scaled in double precision, where a
// product of two single-precision values always has room.
double written_cell(const MatrixPage& page, int j, int i, float multiplier) {
  // A multiplier of 0 means unscaled, not a grid of zeros: a cell of 2.5 stays 2.5 with 0 and
  // becomes 2500 with 1000.
  const double v = double(shown_cell(page.matrix, page.view, j, i));
  return multiplier != 0 ? v * double(multiplier) : v;
}

// Line 10 of the delimited file, 6 of the graph file, 1 of the plain file: an empty
// string item, then the column values.
void write_column_header(TextChannel& out, const SensitivityMatrix& m) {
  // The empty item stands over the row values, so that column value j lines up with cell j below
  // it. Each picture brings its own leading comma, which leaves none at the end of the line.
  out.print(csv_string(""));
  for (int j = 1; j <= kGridSteps; ++j)
    out.print(format_picture("_,_ #######.#", double(m.c[size_t(j)])));
  out.line_end();
}

void write_data_rows(TextChannel& out, const MatrixPage& page, float multiplier) {
  for (int i = 1; i <= kGridSteps; ++i) {
    out.print(format_picture("####.#", double(page.matrix.r[size_t(i)])));
    for (int j = 1; j <= kGridSteps; ++j)
      out.print(file_cell(written_cell(page, j, i, multiplier)));
    out.line_end();
  }
}

std::string result_text(const MatrixPage& page) {
  // Result labels are one ahead of the matrices: matrix 1 is named by result label 2.
  return label_piece(page.labels.result_label(page.view.matrix + 1), 2, 61);
}

std::string input_text(const MatrixPage& page, int p) {
  return label_piece(page.labels.input_label(p), 4, 63);
}

}  // namespace

std::string matrix_comparison_caption(const SensitivityMatrix& matrix, const MatrixView& view) {
  // Returning here first means the view's row and column are used as indices only when a
  // comparison is on.
  if (!view.comparison) return "Predicted Values";
  return "Comparison in Percentage with Cell (" +
         plain_number(decimal_round(matrix.r[size_t(view.row)], 1)) + " , " +
         plain_number(decimal_round(matrix.c[size_t(view.column)], 1)) + " )";
}

std::string graph_matrix_file_name(const std::string& typed) {
  return without_trailing_blanks(typed) + ".DAT";
}

void write_delimited_matrix_file(TextChannel& out, const MatrixPage& page) {
  write_items(out, {csv_string("Sensitivity Matrix")});
  write_items(out, {csv_string("")});
  write_items(out, {csv_string(without_trailing_blanks(page.title))});
  out.line_end();
  out.line_end();
  write_items(out, {csv_string("Matrix" + plain_number(float(page.view.matrix)) + " : " +
                               result_text(page))});
  out.line_end();
  // The two blank items push the caption into the third column of a spreadsheet.
  write_items(out, {csv_string(" "), csv_string(" "),
                    csv_string(matrix_comparison_caption(page.matrix, page.view))});
  out.line_end();
  write_column_header(out, page.matrix);
  // The 0 turns scaling off, so this file holds the cells as the view shows them.
  write_data_rows(out, page, 0);
  out.line_end();
  write_items(out, {csv_string("Columns : " + input_text(page, page.matrix.columns.input))});
  write_items(out, {csv_string("Rows    : " + input_text(page, page.matrix.rows.input))});
}

void write_graph_matrix_file(TextChannel& out, const MatrixPage& page, float multiplier) {
  auto pair = [&out](std::string_view name, const std::string& text) {
    write_items(out, {csv_string(name), csv_string(without_trailing_blanks(text))});
  };
  pair("Title :", page.title);
  pair("Matrix :", result_text(page));
  pair("Columns :", label_piece(page.labels.input_label(page.matrix.columns.input), 4, 36));
  pair("Rows  :", label_piece(page.labels.input_label(page.matrix.rows.input), 4, 36));
  write_items(out, {csv_string(matrix_comparison_caption(page.matrix, page.view))});
  write_column_header(out, page.matrix);
  write_data_rows(out, page, multiplier);
  for (std::string_view trailer :
       {"%%Upper_Top_Left: 7, 2, 1 %%", "%%Lower_Bottom_Right: 14, 9, 1 %%", "%%Title: 1, 2 %%",
        "%%Subtitle: 2, 2 %%", "%%Row_Title: 4, 2 %%", "%%Column_Title: 3, 2 %%",
        "%%Row_Headers: 7, 1 %%", "%%Column_Headers: 6, 2 %%"}) {
    write_items(out, {csv_string(trailer)});
  }
}

void write_plain_matrix_file(TextChannel& out, const MatrixPage& page, float multiplier) {
  write_column_header(out, page.matrix);
  write_data_rows(out, page, multiplier);
}

void write_matrix_printout(TextChannel& out, const MatrixPage& page) {
  const SensitivityMatrix& m = page.matrix;
  const MatrixView& view = page.view;
  auto line = [&out](const std::string& text) {
    out.tab(kPrinterMargin);
    out.print(text);
    out.line_end();
  };
  // The bar comes to 80 characters (3 + 18 + 1 + 58), the width of the grid below.
  write_printout_heading(out, page.title, "Sensitivity Matrix", 58);
  out.line_end();
  out.line_end();
  line("Matrix " + format_picture("##_:_ ", double(view.matrix)) + result_text(page));
  out.line_end();
  if (view.comparison) {
    out.tab(30);
    out.print(" Comparison in Percentage with Cell (" +
              format_picture("####.#_ _,", double(m.r[size_t(view.row)])) +
              format_picture("######.#_ _)_ ", double(m.c[size_t(view.column)])));
  } else {
    out.tab(47);
    out.print(" Predicted Values ");
  }
  out.line_end();
  out.line_end();
  // Header, rule and rows share one measure: 8 characters for the row value and its bar, then 9
  // for each column, 80 in all. A change to one picture must be matched in the others or the
  // columns drift apart.
  std::string header(8, ' ');
  for (int j = 1; j <= kGridSteps; ++j)
    header += format_picture("#######.#", double(m.c[size_t(j)]));
  line(header);
  std::string rule(8, ' ');
  for (int j = 1; j <= kGridSteps; ++j) rule += "  -------";
  line(rule);
  for (int i = 1; i <= kGridSteps; ++i) {
    std::string row = format_picture("####.#_ _|", double(m.r[size_t(i)]));
    for (int j = 1; j <= kGridSteps; ++j) row += printed_cell(shown_cell(m, view, j, i));
    line(row);
  }
  out.line_end();
  line(" Columns : " + input_text(page, m.columns.input));
  line(" Rows    : " + input_text(page, m.rows.input));
  out.line_end();
  out.form_feed();
}

}  // namespace gux
