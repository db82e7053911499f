/*
 * Draws and reads what the two sensitivity screens have in common and keeps no state of its own:
 * the current number comes in as an argument and the new one goes back to the caller. Colour
 * carries over from one print to the next, so a function that changes it puts white on black back
 * before it returns.
 */
#include "sensitivity/browse_screen.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "analyses/sensitivity_grid.h"
#include "core/number_format.h"
#include "core/numeric_prompt.h"
#include "platform/box_drawing.h"
#include "platform/colours.h"
#include "shell/prompt_area.h"

namespace gux {

namespace {

// Both legends are padded to 80 characters so that the black on white bar spans the whole row.
constexpr std::string_view kLegend1 =
    " Press:    Esc - Return to main menu  P - Print  PgUp - Display previous chart  ";
constexpr std::string_view kLegend2 =
    " L - List  G - Go  C  - Comparison switch  S - Save  PgDn - Display next chart  ";
constexpr int kListPages = 6;
constexpr int kListRows = 12;

}  // namespace

void draw_browse_frame(Screen& screen, std::string_view caption) {
  screen.color(colour::kWhite, colour::kBlack);
  screen.cls();
  screen.color(colour::kRed, colour::kBlack);
  draw_horizontal_rule(screen, 1, 1, 80);
  screen.color(colour::kWhite, colour::kBlack);
  draw_rule_caption(screen, 1, 3, caption);
  draw_key_legend(screen);
}

void draw_key_legend(Screen& screen) {
  screen.color(colour::kBlack, colour::kWhite);
  screen.print_at(21, 1, kLegend1);
  screen.print_at(22, 1, kLegend2);
  screen.color(colour::kWhite, colour::kBlack);
}

void show_progress_label(Screen& screen, const LabelTables& labels, int row, int p) {
  screen.print_at(row, 1, label_piece(labels.input_label(p), 4, 63));
  screen.present();
}

void show_progress_value(Screen& screen, int row, float value) {
  screen.print_at(row, 70, format_picture("#####.##", double(value)));
  screen.present();
}

void show_arrows_legend(Screen& screen, bool comparison, std::string_view legend) {
  if (comparison) {
    screen.color(colour::kBlack, colour::kWhite);
    screen.print_at(23, 1, legend);
    screen.color(colour::kWhite, colour::kBlack);
  } else {
    clear_rows(screen, 23, 23);
  }
}

void show_result_list(Screen& screen, const LabelTables& labels, std::string_view caption) {
  for (int q = 0; q < kListPages; ++q) {
    clear_rows(screen, 3, 20);
    screen.print_at(3, 1, caption);
    for (int r = 1; r <= kListRows; ++r) {
      // Result n has its label at entry n + 1, so entry 1 is skipped: on the first page r = 2
      // gives e = 2 and prints number 1 on row 6.
      const int e = kListRows * q + r;
      if (e <= 1 || e >= kKeptResults + 1) continue;
      screen.print_at(r + 4, 1, free_format(float(e - 1)));
      screen.print_at(r + 4, 15, label_piece(labels.result_label(e), 2, 61));
    }
    screen.color(colour::blinking(colour::kWhite), colour::kBlack);
    screen.print_at(19, 50, " Press <Enter> to continue ");
    screen.color(colour::kWhite, colour::kBlack);
    // The key is not examined: Esc turns the page like Enter and does not cut the list short.
    screen.read_key();
  }
}

int ask_go_number(Screen& screen, std::string_view prompt, int current) {
  clear_rows(screen, 3, 20);
  screen.locate(10, 5);
  return go_to_number(numeric_prompt(screen, prompt), current);
}

// PgUp at 1 and PgDn at 69 return the same number, which still counts as a key handled; an empty
// result leaves the key to the caller.
std::optional<int> paged_number(Key key, int current) {
  if (!key.extended) return std::nullopt;
  switch (key.code) {
    case scan::kPgUp:
      return std::max(current - 1, kFirstShownResult);
    case scan::kPgDn:
      return std::min(current + 1, kLastShownResult);
    case scan::kHome:
      return kFirstShownResult;
    case scan::kEnd:
      return kLastShownResult;
    default:
      return std::nullopt;
  }
}

// Scan codes overlap the letters: Down is 80 on the PC, which is also 'P', and without the 0 it
// would start a print.
int key_letter(Key key) {
  return key.extended ? 0 : std::toupper(key.code);
}

}  // namespace gux
