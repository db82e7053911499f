/*
 * Builds the picture as one string, from the title and captions through the scale and the step
 * rows to the zero line. Bars and scale come from chart_picture, as in the text files, so the
 * drawing shows the same values. SVG paints later elements over earlier ones, so the order of the
 * appends decides what covers what.
 */
#include "layouts/chart_svg.h"

#include <algorithm>
#include <cmath>

#include "core/number_format.h"
#include "layouts/svg_document.h"

namespace gux {

namespace {

constexpr double kWidth = 900;
constexpr double kValuesRight = 880;  // the shown values end here
constexpr double kBarHeight = 18;
constexpr const char* kRising = "#2e8b57";   // bars right of zero
constexpr const char* kFalling = "#c0504d";  // bars left of zero
constexpr const char* kComparisonGround = "#fff2a8";

// The numbers as the print layout writes them, without the blanks of the fields, in full
// where they outgrow the fields.
std::string step_text(float x) {
  return svg_number("####.#", double(x));
}
std::string value_text(float y) {
  // The float nearest to 999999.99 is 1000000, so the float just below it, 999999.9375, still gets
  // the fixed picture and fits it as 999999.94.
  return svg_number(y < 999999.99f ? "######.##" : "#.###^^^^", double(y));
}

}  // namespace

std::string chart_svg(const ChartPage& page) {
  const ChartPicture picture = chart_picture(page.chart, page.view);
  // Turns a value into an x position. With low -50 and span 200, zero lands at 140 + 50 / 200 x
  // 600 = 290. The span must not be zero.
  auto at = [&picture](double v) {
    return kChartPlotLeft + (v - double(picture.low)) / double(picture.span) * kChartPlotWidth;
  };
  // The height follows the number of steps. The 44 pixels added below the axis leave room for the
  // scale labels, whose baseline is at bottom + 22.
  const double bottom = kChartRowsTop + kChartSteps * kChartRowHeight;
  const std::string caption = chart_caption(page);
  const std::string variable =
      label_piece(page.labels.input_label(page.chart.variable.input), 4, 63);

  std::string out = svg_open(kWidth, bottom + 44, caption);
  out += svg_text_element(20, 28, "font-size=\"17\" font-weight=\"bold\"", page.title);
  out += svg_text_element(20, 52, "font-size=\"15\"", caption);
  out += svg_text_element(20, 74, "", "Steps: " + variable);
  // The files' caption, its step value in full.
  const std::string comparison =
      page.view.comparison
          ? "Comparison in Percentage with Cell (" +
                svg_number("######.#", double(page.chart.x[size_t(page.view.step)])) + " )"
          : chart_comparison_caption(page.chart, page.view);
  out += svg_text_element(20, 94, "", comparison);

  // The scale: five marks from L0 to L0 + W as the files label them, and the zero line.
  const float w = picture.span;
  const float marks[] = {picture.low, picture.low + w / 4, picture.low + w / 2,
                         picture.low + 3 * w / 4, picture.low + w};
  const char* mark_picture = picture.low + w < 99999.9f ? "#####.#" : "#.#^^^^";
  for (int k = 0; k < 5; ++k) {
    // The marks are quarters of the span, so their places follow from k without at(): 140, 290,
    // 440, 590 and 740.
    const std::string x = svg_length(kChartPlotLeft + k * kChartPlotWidth / 4);
    out += "<line class=\"grid\" x1=\"";
    out += x;
    out += "\" y1=\"";
    out += svg_length(kChartRowsTop);
    out += "\" x2=\"";
    out += x;
    out += "\" y2=\"";
    out += svg_length(bottom + 4);
    out += "\" stroke=\"#c8c8c8\" stroke-dasharray=\"3 3\"/>\n";
    out += svg_text_element(kChartPlotLeft + k * kChartPlotWidth / 4, bottom + 22,
                            "class=\"scale\" text-anchor=\"middle\"",
                            svg_number(mark_picture, double(marks[k])));
  }
  out += "<line class=\"axis\" x1=\"" + svg_length(kChartPlotLeft) + "\" y1=\"" +
         svg_length(bottom) + "\" x2=\"" + svg_length(kChartPlotLeft + kChartPlotWidth) +
         "\" y2=\"" + svg_length(bottom) + "\" stroke=\"#404040\"/>\n";

  for (int s = 1; s <= kChartSteps; ++s) {
    const float y = picture.y[size_t(s)];
    const double top = kChartRowsTop + (s - 1) * kChartRowHeight;
    // Row 1 runs from 110 to 140 with its middle at 125. Its bar takes 116 to 134, and its texts
    // have their baseline at 129, a little below the middle, so that the digits look centred.
    const double middle = top + kChartRowHeight / 2;
    const bool compared = page.view.comparison && s == page.view.step;
    // The ground goes in before the bar and the texts of its row, or it would hide them.
    if (compared) {
      out += "<rect class=\"comparison\" x=\"10\" y=\"" + svg_length(top) + "\" width=\"" +
             svg_length(kWidth - 20) + "\" height=\"" + svg_length(kChartRowHeight) + "\" fill=\"" +
             kComparisonGround + "\"/>\n";
    }
    const char* weight = compared ? " font-weight=\"bold\"" : "";
    out += svg_text_element(kChartPlotLeft - 12, middle + 4,
                            std::string("class=\"step\" text-anchor=\"end\"") + weight,
                            step_text(page.chart.x[size_t(s)]));
    // The smaller end comes first because an SVG width may not be negative. With low -50 and span
    // 200, y = -20 gives a bar from 230 to 290, 60 wide; y = 0 gives width 0.
    const double from = at(std::min(0.0, double(y))), to = at(std::max(0.0, double(y)));
    out += "<rect class=\"bar\" x=\"" + svg_length(from) + "\" y=\"" +
           svg_length(middle - kBarHeight / 2) + "\" width=\"" + svg_length(to - from) +
           "\" height=\"" + svg_length(kBarHeight) + "\" fill=\"" + (y > 0 ? kRising : kFalling) +
           "\"><title>" + svg_text(step_text(page.chart.x[size_t(s)])) + ": " +
           svg_text(value_text(y)) + "</title></rect>\n";
    out += svg_text_element(kValuesRight, middle + 4,
                            std::string("class=\"value\" text-anchor=\"end\"") + weight,
                            value_text(y));
  }
  // Drawn after the rows so that no bar or comparison ground covers it.
  const std::string zero = svg_length(at(0));
  out += "<line class=\"zero\" x1=\"" + zero + "\" y1=\"" + svg_length(kChartRowsTop) + "\" x2=\"" +
         zero + "\" y2=\"" + svg_length(bottom) + "\" stroke=\"#404040\"/>\n";
  return out + svg_close();
}

}  // namespace gux
