/*
 * Draws the matrix as SVG by appending elements to one string, from the opening tag to the closing
 * one. The shown cells are copied into an array first, because the colour range must be known
 * before the first cell can be filled. That range then colours both the cells and the scale at the
 * right, which keeps the two in agreement. SVG paints in document order, so each cell's text
 * follows its rectangle and the comparison outline follows the whole grid.
 */
#include "layouts/matrix_svg.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/number_format.h"
#include "layouts/colour_scale.h"
#include "layouts/svg_document.h"

namespace gux {

namespace {

constexpr double kWidth = 1040;
// With 8 steps the grid ends at 170 + 8 x 88 = 874 across and 140 + 8 x 40 = 460 down; the scale
// then starts at 914, and its marks have the 100 pixels from 940 to the right edge.
constexpr double kGridRight = kMatrixGridLeft + kGridSteps * kMatrixCellWidth;
constexpr double kGridBottom = kMatrixGridTop + kGridSteps * kMatrixCellHeight;
constexpr double kLegendLeft = kGridRight + 40;
constexpr double kLegendWidth = 20;
constexpr int kLegendSlices = 64;
// The width of an average character of the 13-pixel font, on the generous side.
constexpr double kAverageCharacterWidth = 7;

// The numbers as the matrix screen shows them, without the blanks of the fields, in full
// where they outgrow the fields.
std::string cell_text(float v) {
  return svg_number(v < 99999.99f ? "#####.##" : "#.##^^^^", double(v));
}

// The values the colours span: the smallest and largest cell, or for percentages the
// same distance on either side of zero. Cells that are no finite number are left out.
struct ColourRange {
  double low = 0, high = 0;
  bool diverging = false;

  // When all cells are equal the span is zero, and the middle colour is used instead of dividing
  // by it.
  double place(double v) const { return high > low ? (v - low) / (high - low) : 0.5; }
  Rgb colour(double v) const {
    return diverging ? diverging_colour(place(v)) : sequential_colour(place(v));
  }
};

ColourRange colour_range(const std::array<std::array<float, kGridSteps + 1>, kGridSteps + 1>& v,
                         bool comparison) {
  ColourRange range{0, 0, comparison};
  // The first finite cell sets both ends. Starting from 0 would stretch a range of 120 to 300 down
  // to 0 and waste part of the colours.
  bool first = true;
  for (int i = 1; i <= kGridSteps; ++i) {
    for (int j = 1; j <= kGridSteps; ++j) {
      const double x = v[size_t(i)][size_t(j)];
      if (!std::isfinite(x)) continue;
      range.low = first ? x : std::min(range.low, x);
      range.high = first ? x : std::max(range.high, x);
      first = false;
    }
  }
  // Percentages from -20 to 50 give the range -50 to 50, so 0 falls at 0.5, the middle of the
  // diverging scale, and -20 at 0.3.
  if (comparison) {
    range.high = std::max(std::abs(range.low), std::abs(range.high));
    range.low = -range.high;
  }
  return range;
}

// The tag is left open: `rest` must hold the remaining attributes and the closing, since a cell
// has a title inside it while the other rectangles close at once.
std::string rect(double x, double y, double width, double height, const std::string& rest) {
  return "<rect x=\"" + svg_length(x) + "\" y=\"" + svg_length(y) + "\" width=\"" +
         svg_length(width) + "\" height=\"" + svg_length(height) + "\" " + rest;
}

}  // namespace

std::string matrix_svg(const MatrixPage& page) {
  const SensitivityMatrix& m = page.matrix;
  // Stored row first, whereas shown_cell takes the column first. Row 0 and column 0 are unused, so
  // that the indices match those of the matrix.
  std::array<std::array<float, kGridSteps + 1>, kGridSteps + 1> shown{};  // [i][j]
  for (int i = 1; i <= kGridSteps; ++i) {
    for (int j = 1; j <= kGridSteps; ++j)
      shown[size_t(i)][size_t(j)] = shown_cell(m, page.view, j, i);
  }
  const ColourRange range = colour_range(shown, page.view.comparison);
  const std::string caption = "Matrix " + format_picture("##_:_ ", double(page.view.matrix)) +
                              label_piece(page.labels.result_label(page.view.matrix + 1), 2, 61);

  std::string out = svg_open(kWidth, kGridBottom + 40, caption);
  out += svg_text_element(20, 28, "font-size=\"17\" font-weight=\"bold\"", page.title);
  out += svg_text_element(20, 52, "font-size=\"15\"", caption);
  out += svg_text_element(20, 74, "", matrix_comparison_caption(m, page.view));
  out +=
      svg_text_element((kMatrixGridLeft + kGridRight) / 2, 104,
                       "class=\"columns\" text-anchor=\"middle\" fill=\"#1e6b1e\"",
                       "Columns: " + label_piece(page.labels.input_label(m.columns.input), 4, 63));
  // The rows' label stands beside the grid; a long one gets a smaller font to fit the
  // grid's height.
  const double rows_x = 36, rows_y = (kMatrixGridTop + kGridBottom) / 2;
  const std::string rows = "Rows: " + label_piece(page.labels.input_label(m.rows.input), 4, 63);
  // Trailing blanks do not count towards the width. The room is 320 pixels, or 45 characters at 7
  // each; a label line of 60 is taken as 420 wide and gets a font of 13 x 320 / 420, about 9.9.
  const double rows_width = double(rows.find_last_not_of(' ') + 1) * kAverageCharacterWidth;
  const double rows_room = kGridBottom - kMatrixGridTop;
  const std::string rows_fit =
      rows_width > rows_room ? " font-size=\"" + svg_length(13 * rows_room / rows_width) + "\""
                             : "";
  out += svg_text_element(
      rows_x, rows_y,
      "class=\"rows\" text-anchor=\"middle\" fill=\"#8a6d00\" transform=\"rotate(-90 " +
          svg_length(rows_x) + " " + svg_length(rows_y) + ")\"" + rows_fit,
      rows);

  for (int j = 1; j <= kGridSteps; ++j) {
    // Half a step back gives the middle of the column: 170 + 0.5 x 88 = 214 for the first.
    out += svg_text_element(kMatrixGridLeft + (j - 0.5) * kMatrixCellWidth, kMatrixGridTop - 10,
                            "class=\"column-value\" text-anchor=\"middle\" font-weight=\"bold\"",
                            svg_number("#######.#", double(m.c[size_t(j)])));
  }
  for (int i = 1; i <= kGridSteps; ++i) {
    const double top = kMatrixGridTop + (i - 1) * kMatrixCellHeight;
    // The y of SVG text is its baseline, so 4 pixels below the middle of the row makes the digits
    // look centred.
    out += svg_text_element(kMatrixGridLeft - 10, top + kMatrixCellHeight / 2 + 4,
                            "class=\"row-value\" text-anchor=\"end\" font-weight=\"bold\"",
                            svg_number("####.#", double(m.r[size_t(i)])));
    for (int j = 1; j <= kGridSteps; ++j) {
      const float v = shown[size_t(i)][size_t(j)];
      const Rgb colour = range.colour(v);
      const double left = kMatrixGridLeft + (j - 1) * kMatrixCellWidth;
      const std::string text = cell_text(v);
      // The title element makes a viewer show the row value, column value and cell value when the
      // pointer rests on the cell.
      out += rect(left, top, kMatrixCellWidth, kMatrixCellHeight,
                  "class=\"cell\" fill=\"" + colour_text(colour) + "\" stroke=\"#ffffff\"><title>" +
                      svg_text(svg_number("####.#", double(m.r[size_t(i)]))) + ", " +
                      svg_text(svg_number("#######.#", double(m.c[size_t(j)]))) + ": " +
                      svg_text(text) + "</title></rect>\n");
      out += svg_text_element(left + kMatrixCellWidth / 2, top + kMatrixCellHeight / 2 + 4,
                              std::string("class=\"cell-value\" text-anchor=\"middle\" fill=\"") +
                                  (is_dark(colour) ? "#ffffff" : "#000000") + "\"",
                              text);
    }
  }
  // Drawn after the last cell, because a neighbour painted later would cover half of the thick
  // outline.
  if (page.view.comparison) {
    out += rect(kMatrixGridLeft + (page.view.column - 1) * kMatrixCellWidth,
                kMatrixGridTop + (page.view.row - 1) * kMatrixCellHeight, kMatrixCellWidth,
                kMatrixCellHeight,
                "class=\"comparison\" fill=\"none\" stroke=\"#000000\" stroke-width=\"3\"/>\n");
  }

  // The colour scale: slices from the highest value's colour at the top to the lowest
  // value's at the bottom, and five marks.
  const double slice = (kGridBottom - kMatrixGridTop) / kLegendSlices;
  for (int k = 0; k < kLegendSlices; ++k) {
    // Dividing by one less than the number of slices makes the last one reach exactly 0, the
    // colour of the lowest value.
    const double t = 1 - double(k) / (kLegendSlices - 1);
    const Rgb colour = range.diverging ? diverging_colour(t) : sequential_colour(t);
    // The extra half pixel overlaps the next slice, so no thin gap shows between them.
    out += rect(kLegendLeft, kMatrixGridTop + k * slice, kLegendWidth, slice + 0.5,
                "class=\"scale\" fill=\"" + colour_text(colour) + "\"/>\n");
  }
  out += rect(kLegendLeft, kMatrixGridTop, kLegendWidth, kGridBottom - kMatrixGridTop,
              "fill=\"none\" stroke=\"#404040\"/>\n");
  for (int k = 0; k <= 4; ++k) {
    // Five marks a quarter of the range apart: 100 to 500 gives 500, 400, 300, 200 and 100 from
    // the top down.
    const double v = range.high - k * (range.high - range.low) / 4;
    out += svg_text_element(kLegendLeft + kLegendWidth + 6,
                            kMatrixGridTop + k * (kGridBottom - kMatrixGridTop) / 4 + 4,
                            "class=\"scale-value\"", cell_text(float(v)));
  }
  return out + svg_close();
}

}  // namespace gux
