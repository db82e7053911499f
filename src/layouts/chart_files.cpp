/*
 * Writes a sensitivity chart as text, either as a delimited file or as a printed page. Both
 * writers take the y values, bars and scale of the current view from chart_picture and share the
 * captions, the axis and the scale line, so they differ in framing and spacing but not in numbers.
 * Steps count from 1 in the x, y and bars arrays.
 */
#include "layouts/chart_files.h"

#include "core/number_format.h"
#include "layouts/destination_document.h"
#include "layouts/document.h"
#include "layouts/printout_heading.h"

namespace gux {

namespace {

// The five scale labels L0, L0 + W/4, L0 + W/2, L0 + 3W/4 and L0 + W, each with the
// picture the files use, separated by the given runs of blanks.
std::string scale_line(const ChartPicture& p, int first_gap) {
  // The top label picks the picture for all five: a top of 80000 gives "#####.#", one of 250000
  // the exponent form. Both pictures are 7 characters wide, so the gaps suit either.
  const float w = p.span;
  const float labels[] = {p.low, p.low + w / 4, p.low + w / 2, p.low + 3 * w / 4, p.low + w};
  const int gaps[] = {first_gap, 8, 8, 7};
  const char* picture = p.low + w < 99999.9f ? "#####.#" : "#.#^^^^";
  std::string line;
  for (int k = 0; k < 5; ++k) {
    line += format_picture(picture, double(labels[k]));
    if (k < 4) line += std::string(size_t(gaps[k]), ' ');
  }
  return line;
}

}  // namespace

std::string chart_comparison_caption(const SensitivityChart& chart, const ChartView& view) {
  if (!view.comparison) return "Predicted Values";
  return "Comparison in Percentage with Cell (" +
         format_picture("######.#_ _)_ ", double(chart.x[size_t(view.step)]));
}

std::string chart_caption(const ChartPage& page) {
  // Result labels are numbered one above the charts: chart 1 takes label 2.
  return "Chart  " + format_picture("##_:_ ", double(page.view.chart)) +
         label_piece(page.labels.result_label(page.view.chart + 1), 2, 61);
}

std::string chart_axis() {
  // The marks fall at offsets 0, 14, 29, 44 and 59, the first stretch being one dash shorter.
  std::string axis = "|" + std::string(13, '-');
  for (int k = 0; k < 3; ++k) axis += "|" + std::string(14, '-');
  return axis + "|";
}

void write_delimited_chart_file(TextChannel& out, const ChartPage& page) {
  const ChartPicture picture = chart_picture(page.chart, page.view);
  const std::string variable =
      label_piece(page.labels.input_label(page.chart.variable.input), 4, 63);
  auto quoted = [&out](const std::string& text) {
    out.print("\"" + text + "\"");
    out.line_end();
  };
  write_items(out, {csv_string("Sensitivity Chart")});
  out.line_end();
  write_items(out, {csv_string(page.title)});
  out.line_end();
  out.line_end();
  quoted(chart_caption(page));
  out.line_end();
  quoted("       |---------- " + variable);
  quoted("       |        |- " + chart_comparison_caption(page.chart, page.view));
  quoted("       |        |   ");
  for (int s = 1; s <= kChartSteps; ++s) {
    const float y = picture.y[size_t(s)];
    // The numbers end in a comma without a line end, so that quoted() completes the row with the
    // bar as its third item.
    out.print(
        format_picture("####.#", double(page.chart.x[size_t(s)])) +
        format_picture(y < 999999.99f ? "_,_ ######.##_ _," : "_,_ #.###^^^^_ _,", double(y)));
    quoted(picture.bars[size_t(s)]);
  }
  out.line_end();
  // Two blank items put the axis into the third column, where the rows have their bars.
  write_items(out, {csv_string(" "), csv_string(" "), csv_string(chart_axis())});
  out.print("\"\"\"\"\"" + scale_line(picture, 4) + "\"");
  out.line_end();
}

void write_chart_printout(TextChannel& out, const ChartPage& page) {
  const ChartPicture picture = chart_picture(page.chart, page.view);
  const std::string variable =
      label_piece(page.labels.input_label(page.chart.variable.input), 4, 63);
  auto line = [&out](const std::string& text) {
    out.tab(kPrinterMargin);
    out.print(text);
    out.line_end();
  };
  write_printout_heading(out, page.title, "Sensitivity Chart", 59);
  out.line_end();
  out.line_end();
  line(chart_caption(page));
  out.line_end();
  line("    |----------- " + variable);
  line("    |         |- " + chart_comparison_caption(page.chart, page.view));
  line("    |         |   ");
  for (int s = 1; s <= kChartSteps; ++s) {
    const float y = picture.y[size_t(s)];
    line(format_picture("####.#_ _|", double(page.chart.x[size_t(s)])) +
         format_picture(y < 999999.99f ? "######.##_ " : "#.###^^^^_ ", double(y)) +
         picture.bars[size_t(s)]);
  }
  line(std::string(19, ' ') + chart_axis());
  // The 26 blanks count from column 1, not from the margin, so line() is not used here. The first
  // label takes columns 27 to 33, around the first axis mark in column 31.
  out.print(std::string(26, ' ') + scale_line(picture, 6));
  out.line_end();
  out.line_end();
  out.form_feed();
}

}  // namespace gux
