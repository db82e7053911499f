// The matrix picture: 64 cells at their places, their colours worked out by hand from
// the colour scale's anchors, the comparison cell outlined, the colour scale's ends and
// marks, and the labels as text.
#include "layouts/matrix_svg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "layouts/svg_elements.h"

namespace gux {
namespace {

using testing::has_overflow_marker;
using testing::svg_elements;

// Matrix 12 (R(13)) of the roughness over 2 to 16 and the grade over 0 to 7, cell (j, i)
// holding 10 i + j: 11 in the top left corner, 88 in the bottom right.
SensitivityMatrix numbered_matrix() {
  SensitivityMatrix m = matrix_grid({4, 2, 16}, {5, 0, 7});
  for (int i = 1; i <= kGridSteps; ++i) {
    for (int j = 1; j <= kGridSteps; ++j) m.store.at(j, i, 13) = float(10 * i + j);
  }
  return m;
}

std::string picture(const SensitivityMatrix& m, const MatrixView& view,
                    const LabelTables& labels = {}) {
  return matrix_svg({"Road", labels, m, view});
}

std::vector<std::string> texts(const std::string& svg, const std::string& class_name) {
  std::vector<std::string> out;
  for (const auto& e : svg_elements(svg, "text", class_name)) out.push_back(e.text);
  return out;
}

struct Cell {
  int j, i;
  const char* fill;
  const char* text_fill;
};

TEST(MatrixSvg, PredictedValuesRunFromTheSmallestCellDarkToTheLargestLight) {
  const std::string svg = picture(numbered_matrix(), MatrixView{});
  const auto cells = svg_elements(svg, "rect", "cell");
  const auto values = svg_elements(svg, "text", "cell-value");
  ASSERT_EQ(cells.size(), 64u);
  ASSERT_EQ(values.size(), 64u);
  // Row by row: cell (3, 2) is the 11th, at 170 + 2 x 88 across and 140 + 40 down.
  EXPECT_EQ(cells[10]["x"], "346");
  EXPECT_EQ(cells[10]["y"], "180");
  EXPECT_EQ(cells[10]["width"], "88");
  EXPECT_EQ(cells[10]["height"], "40");
  EXPECT_EQ(values[10].text, "23.00");
  EXPECT_EQ(values[10]["x"], "390");
  EXPECT_EQ(values[10]["y"], "204");
  const Cell expected[] = {
      {1, 1, "#440154", "#ffffff"},  // the smallest: the first anchor
      {8, 8, "#fde725", "#000000"},  // the largest: the last anchor
      // 44 lies at 33/77 of the way, 3.857 anchor steps: 6/7 from (49,104,142) to (38,130,142)
      {4, 4, "#287e8e", "#ffffff"},
  };
  for (const Cell& c : expected) {
    const size_t k = size_t((c.i - 1) * 8 + c.j - 1);
    EXPECT_EQ(cells[k]["fill"], c.fill) << c.j << "," << c.i;
    EXPECT_EQ(values[k]["fill"], c.text_fill) << c.j << "," << c.i;
  }
  EXPECT_EQ(texts(svg, "column-value"),
            (std::vector<std::string>{"2.0", "4.0", "6.0", "8.0", "10.0", "12.0", "14.0", "16.0"}));
  EXPECT_EQ(texts(svg, "row-value"),
            (std::vector<std::string>{"0.0", "1.0", "2.0", "3.0", "4.0", "5.0", "6.0", "7.0"}));
  EXPECT_EQ(texts(svg, "scale-value"),
            (std::vector<std::string>{"88.00", "68.75", "49.50", "30.25", "11.00"}));
  const auto scale = svg_elements(svg, "rect", "scale");
  ASSERT_FALSE(scale.empty());
  EXPECT_EQ(scale.front()["fill"], "#fde725");
  EXPECT_EQ(scale.back()["fill"], "#440154");
  EXPECT_TRUE(svg_elements(svg, "rect", "comparison").empty());
  EXPECT_NE(svg.find(">Predicted Values</text>"), std::string::npos);
}

TEST(MatrixSvg, PercentagesRunFromBlueThroughTheWhiteComparisonCellToRed) {
  // Against cell (3, 2), 23: the percentages run from -52.17 to 282.61, and the scale
  // from -282.61 to 282.61.
  const std::string svg = picture(numbered_matrix(), MatrixView{12, true, 2, 3});
  const auto cells = svg_elements(svg, "rect", "cell");
  const auto values = svg_elements(svg, "text", "cell-value");
  ASSERT_EQ(cells.size(), 64u);
  const Cell expected[] = {
      {3, 2, "#f7f7f7", "#000000"},  // 0: the middle anchor
      {8, 8, "#b2182b", "#ffffff"},  // 282.61: the last anchor
      // -52.17 at 0.4077 of the scale, 1.631 anchor steps: from (103,169,207) to white
      {1, 1, "#c2dae8", "#000000"},
  };
  for (const Cell& c : expected) {
    const size_t k = size_t((c.i - 1) * 8 + c.j - 1);
    EXPECT_EQ(cells[k]["fill"], c.fill) << c.j << "," << c.i;
    EXPECT_EQ(values[k]["fill"], c.text_fill) << c.j << "," << c.i;
  }
  EXPECT_EQ(values[10].text, "0.00");
  EXPECT_EQ(values[0].text, "-52.17");
  EXPECT_EQ(values[63].text, "282.61");
  const auto marks = svg_elements(svg, "rect", "comparison");
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_EQ(marks[0]["x"], "346");
  EXPECT_EQ(marks[0]["y"], "180");
  EXPECT_EQ(marks[0]["fill"], "none");
  EXPECT_EQ(texts(svg, "scale-value"),
            (std::vector<std::string>{"282.61", "141.30", "0.00", "-141.30", "-282.61"}));
  const auto scale = svg_elements(svg, "rect", "scale");
  EXPECT_EQ(scale.front()["fill"], "#b2182b");
  EXPECT_EQ(scale.back()["fill"], "#2166ac");
  EXPECT_NE(svg.find(">Comparison in Percentage with Cell ( 1 ,  6 )</text>"), std::string::npos);
}

TEST(MatrixSvg, EqualCellsTakeTheMiddleColour) {
  SensitivityMatrix m = matrix_grid({4, 2, 16}, {5, 0, 7});
  for (int i = 1; i <= kGridSteps; ++i) {
    for (int j = 1; j <= kGridSteps; ++j) m.store.at(j, i, 13) = 7;
  }
  for (const auto& cell : svg_elements(picture(m, MatrixView{}), "rect", "cell")) {
    // halfway from (38,130,142) to (31,158,137), halves away from zero
    EXPECT_EQ(cell["fill"], "#23908c");
  }
}

TEST(MatrixSvg, NumbersThatOutgrowTheScreensPicturesAreWrittenInFull) {
  // Rows 10000 to 24000 outgrow "####.#", cells of -100000 and less "#####.##".
  SensitivityMatrix m = matrix_grid({4, 2, 16}, {63, 10000, 24000});
  for (int i = 1; i <= kGridSteps; ++i) {
    for (int j = 1; j <= kGridSteps; ++j) m.store.at(j, i, 13) = -100000.0f * float(i + j);
  }
  const std::string svg = picture(m, MatrixView{});
  EXPECT_FALSE(has_overflow_marker(svg)) << svg;
  const std::vector<std::string> rows = texts(svg, "row-value");
  ASSERT_EQ(rows.size(), 8u);
  EXPECT_EQ(rows[0], "10000.0");
  EXPECT_EQ(rows[7], "24000.0");
  const std::vector<std::string> cells = texts(svg, "cell-value");
  ASSERT_EQ(cells.size(), 64u);
  EXPECT_EQ(cells[0], "-200000.00");
}

TEST(MatrixSvg, LabelsAreEscapedTextInUtf8) {
  LabelTables labels;
  labels.input[4 - 1] = "I  Rough <IRI> & more";
  labels.input[5 - 1] = "I  Grade \"up\" \x82";
  labels.result[13 - 1] = " Total & <fees>";
  const std::string svg = picture(numbered_matrix(), MatrixView{}, labels);
  EXPECT_NE(svg.find("<title>Matrix 12: Total &amp; &lt;fees&gt;</title>"), std::string::npos);
  EXPECT_EQ(texts(svg, "columns"),
            std::vector<std::string>{"Columns: Rough &lt;IRI&gt; &amp; more"});
  EXPECT_EQ(texts(svg, "rows"), std::vector<std::string>{"Rows: Grade &quot;up&quot; \xc3\xa9"});
  EXPECT_EQ(svg_elements(svg, "text", "rows")[0].attributes.count("font-size"), 0u);

  // "Rows: " and 60 characters, 7 pixels each, are pressed into the grid's 320 pixels.
  labels.input[5 - 1] = "I  " + std::string(60, 'x');
  const auto rows = svg_elements(picture(numbered_matrix(), MatrixView{}, labels), "text", "rows");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]["font-size"], "9");  // 13 x 320 / 462
}

}  // namespace
}  // namespace gux
