/*
 * Lays out one chart as text: the numbers are formatted here, while the bars, the span and the
 * comparison caption come ready from the functions called. Each draw clears its rows and paints
 * them again, so nothing of a former chart, list or dialog stays. Colour carries over between
 * prints, so the order of colour and print calls matters.
 */
#include "sensitivity/chart_display.h"

#include <string>

#include "core/number_format.h"
#include "layouts/chart_files.h"
#include "platform/colours.h"
#include "platform/cp437.h"
#include "sensitivity/browse_screen.h"
#include "shell/prompt_area.h"

namespace gux {

namespace {

constexpr std::string_view kArrowsLegend =
    " Up, Down arrows - Change comparison cell                                       ";

std::string axis_row() {
  using cp437::kHorizontal;
  // The left corner falls on column 20, the ticks (character 193) on 34, 49 and 64, and the right
  // corner on 79.
  std::string axis =
      std::string(19, ' ') + cp437::ch(cp437::kBottomLeft) + cp437::repeat(kHorizontal, 13);
  for (int k = 0; k < 3; ++k) axis += cp437::ch(193) + cp437::repeat(kHorizontal, 14);
  return axis + cp437::ch(cp437::kBottomRight);
}

}  // namespace

void draw_chart_frame(Screen& screen) {
  draw_browse_frame(screen, " Sensitivity Chart ");
}

void draw_chart(Screen& screen, const LabelTables& labels, const SensitivityChart& chart,
                const ChartView& view) {
  const ChartPicture picture = chart_picture(chart, view);
  static const std::string kNoTitle;  // the screen shows no title
  const ChartPage page{kNoTitle, labels, chart, view};
  clear_rows(screen, 3, 19);
  screen.print_at(3, 1, chart_caption(page));
  const std::string indent(7, ' ');
  screen.print_at(5, 1,
                  indent + cp437::ch(cp437::kTopLeft) + cp437::repeat(cp437::kHorizontal, 10) +
                      " " + label_piece(labels.input_label(chart.variable.input), 4, 63));
  screen.print_at(6, 1,
                  indent + cp437::ch(cp437::kVertical) + std::string(8, ' ') +
                      cp437::ch(cp437::kTopLeft) + cp437::ch(cp437::kHorizontal) + " " +
                      chart_comparison_caption(chart, view));
  screen.print_at(7, 1,
                  indent + cp437::ch(cp437::kVertical) + std::string(8, ' ') +
                      cp437::ch(cp437::kVertical) + "   ");
  for (int s = 1; s <= kChartSteps; ++s) {
    const float y = picture.y[size_t(s)];
    // The bar of the step before left green set.
    screen.color(colour::kWhite, colour::kBlack);
    screen.print_at(7 + s, 1, format_picture("#######.#_ ", double(chart.x[size_t(s)])));
    const bool highlighted = view.comparison && s == view.step;
    screen.color(highlighted ? colour::kBlack : colour::kWhite,
                 highlighted ? colour::kWhite : colour::kBlack);
    // Both pictures give nine characters, and the value before them takes ten, so the bar starts
    // in column 20, right above the corner of the axis. From 999999.9 on the six digits no longer
    // suffice, and 1234567 is shown with an exponent.
    screen.print(format_picture(y < 999999.9f ? "######.#_ " : " #.#^^^^_ ", double(y)));
    screen.color(colour::kGreen, colour::kBlack);
    screen.print(picture.bars[size_t(s)]);
  }
  screen.color(colour::kWhite, colour::kBlack);
  screen.print_at(19, 1, axis_row());
  clear_rows(screen, 20, 20);
  // The right end of the scale picks one picture for all five marks, so they share a form. With
  // low 0 and span 100 they read 0, 25, 50, 75 and 100.
  const float w = picture.span;
  const char* scale = picture.low + w < 999999.9f ? "######.#" : " #.#^^^^";
  const float labels_at[] = {picture.low, picture.low + w / 4, picture.low + w / 2,
                             picture.low + 3 * w / 4, picture.low + w};
  const int columns[] = {15, 29, 44, 59, 72};
  for (int k = 0; k < 5; ++k) {
    screen.print_at(20, columns[k], format_picture(scale, double(labels_at[k])));
  }
  show_arrows_legend(screen, view.comparison, kArrowsLegend);
}

}  // namespace gux
