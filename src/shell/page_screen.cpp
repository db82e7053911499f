#include "shell/page_screen.h"

#include <string>
#include <string_view>

#include "core/item_table.h"
#include "core/labels.h"
#include "core/number_format.h"
#include "platform/box_drawing.h"
#include "platform/colours.h"
#include "platform/cp437.h"
#include "shell/prompt_area.h"

namespace gux {

namespace {

constexpr int kFirstLineRow = 6;
constexpr int kValueColumn = 62;

// Values from here up take the exponent picture. The comparison is made in double, so an
// input typed as 1E+11, held in float just below it, keeps the fixed picture.
constexpr double kExponentThreshold = 99999999999.0;

// The picture of a line's value by its label code, or empty for a line without a value.
// A code other than the four known ones is shown like a blank one.
std::string_view value_picture(char code, bool input_page, float value) {
  const bool exponent = double(value) >= kExponentThreshold;
  if (code == '*') return {};
  if (code == 'I' || code == 'D') {
    if (!input_page) return {};
    if (code == 'I') return exponent ? "      #.##^^^^" : "  ############";
    return exponent ? "      #.##^^^^_ D" : "###########.##_ D";
  }
  return exponent ? "      #.##^^^^" : "###########.##";
}

// Text cut at the right edge so that it never wraps onto the next row.
std::string_view up_to_edge(std::string_view text, int col) {
  const int room = kScreenCols - col + 1;
  return text.substr(0, static_cast<std::size_t>(room));
}

void draw_header(Screen& screen, const std::string& title) {
  std::string bar = kProgramBanner;
  bar.resize(71, ' ');
  bar += "F1-Help ";
  screen.color(colour::kBlack, colour::kLightGrey);
  screen.print_at(1, 1, bar);
  screen.color(colour::kWhite, colour::kBlack);
  screen.print_at(3, 1, up_to_edge(title, 1));
}

void draw_lines(App& app, bool input_page, int page) {
  Screen& screen = app.screen;
  screen.color(colour::kWhite, colour::kBlack);
  for (int line = 1; line <= kLinesPerPage; ++line) {
    const int i = first_index(page) + line - 1;
    const std::string& label = input_page ? app.labels.input_label(i) : app.labels.result_label(i);
    const float value = input_page ? app.data.v(i) : app.data.r(i);
    const int row = kFirstLineRow + line - 1;
    screen.print_at(row, 1, " ");
    screen.print(screen_text(label));
    const std::string_view picture = value_picture(label_code(label), input_page, value);
    if (picture.empty()) continue;
    const std::string shown = format_picture(picture, double(value));
    screen.print_at(row, kValueColumn, up_to_edge(shown, kValueColumn));
  }
}

void draw_frame(Screen& screen) {
  screen.color(colour::kGreen, colour::kBlack);
  draw_box_frame(screen, 4, 1, 19, 79);
}

}  // namespace

void draw_page_boxes(Screen& screen, bool input_page, int page) {
  using namespace cp437;
  screen.color(colour::kWhite, colour::kBlack);
  screen.print_at(4, 5, ch(kVertical) + "   Page : " + free_format(float(page)) + "  ");
  screen.print_at(4, 21, ch(kVertical));
  draw_rule_caption(screen, 4, 50, input_page ? "   INPUT   " : " RESULTS  ");
}

void draw_page_screen(App& app) {
  const bool input_page = app.shell.mode == DisplayMode::kInput;
  const int page = app.current_page();
  clear_rows(app.screen, 1, 19);
  draw_header(app.screen, app.data.title);
  draw_lines(app, input_page, page);
  draw_frame(app.screen);
  draw_page_boxes(app.screen, input_page, page);
  app.screen.color(colour::kWhite, colour::kBlack);
  app.screen.locate(5, 1);
}

}  // namespace gux
