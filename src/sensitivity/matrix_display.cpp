/*
 * Paints one matrix as a text grid from the stored axis values and from shown_cell, which is given
 * the view along with the matrix. The columns line up only through the widths of the pictures, so
 * the header, the rule and the cells must all keep nine characters per column.
 */
#include "sensitivity/matrix_display.h"

#include <string>

#include "core/number_format.h"
#include "platform/colours.h"
#include "platform/cp437.h"
#include "sensitivity/browse_screen.h"
#include "shell/prompt_area.h"

namespace gux {

namespace {

constexpr std::string_view kArrowsLegend =
    " Up, Down, Left, and Right arrows - Change comparison cell                      ";

// Both pictures are nine characters wide. From 99999.99 on the exponent form is used, as for
// 123456, which would not fit five digits.
std::string screen_cell(float v) {
  return format_picture(v < 99999.99f ? " #####.##" : " #.##^^^^", double(v));
}

}  // namespace

void draw_matrix_frame(Screen& screen) {
  draw_browse_frame(screen, " Sensitivity Matrix ");
}

void draw_matrix(Screen& screen, const LabelTables& labels, const SensitivityMatrix& m,
                 const MatrixView& view) {
  clear_rows(screen, 3, 20);
  // Green here and yellow below match the column header and the row values, tying each name to its
  // axis.
  screen.color(colour::kGreen, colour::kBlack);
  screen.print_at(18, 1, " Columns : " + label_piece(labels.input_label(m.columns.input), 4, 63));
  screen.color(colour::kYellow, colour::kBlack);
  screen.print_at(19, 1, " Rows    : " + label_piece(labels.input_label(m.rows.input), 4, 63));
  // Still yellow: the caption, the rule and the comparison caption.
  screen.print_at(3, 1,
                  "Matrix " + format_picture("##_:_ ", double(view.matrix)) +
                      label_piece(labels.result_label(view.matrix + 1), 2, 61));
  // Drawn before the caption, which is printed over part of it.
  screen.print_at(5, 1, std::string(10, ' ') + cp437::repeat(cp437::kHorizontal, 70));
  if (view.comparison) {
    screen.print_at(5, 18,
                    " Comparison in Percentage with Cell (" +
                        format_picture("####.#_ _,", double(m.r[size_t(view.row)])) +
                        format_picture("######.#_ _)_ ", double(m.c[size_t(view.column)])));
  } else {
    screen.print_at(5, 35, " Predicted Values ");
  }
  screen.color(colour::kGreen, colour::kBlack);
  std::string header(8, ' ');
  std::string rule(8, ' ');
  for (int j = 1; j <= kGridSteps; ++j) {
    header += format_picture("#######.#", double(m.c[size_t(j)]));
    rule += "  -------";
  }
  screen.print_at(7, 1, header);
  screen.print_at(8, 1, rule);
  for (int i = 1; i <= kGridSteps; ++i) {
    screen.color(colour::kYellow, colour::kBlack);
    // The row value takes eight characters, as many as the blanks that open the header; eight
    // cells of nine then fill the row to column 80.
    screen.print_at(8 + i, 1, format_picture("####.#_ _|", double(m.r[size_t(i)])));
    for (int j = 1; j <= kGridSteps; ++j) {
      const bool highlighted = view.comparison && j == view.column && i == view.row;
      screen.color(highlighted ? colour::kBlack : colour::kWhite,
                   highlighted ? colour::kWhite : colour::kBlack);
      // The column goes first, then the row. Swapped, both would still be in range and the grid
      // would be transposed without an error.
      screen.print(screen_cell(shown_cell(m, view, j, i)));
    }
  }
  show_arrows_legend(screen, view.comparison, kArrowsLegend);
}

}  // namespace gux
