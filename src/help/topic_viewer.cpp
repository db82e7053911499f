/*
 * Shows one help topic page by page on the text screen and turns keys into page moves or a return.
 * The page range is worked out once, then an outer loop draws the current page and an inner loop
 * reads keys until one calls for a redraw or ends the viewer. How it ended reaches the calling
 * menus only through the session's two leave flags.
 */
#include "help/topic_viewer.h"

#include <algorithm>

#include "platform/colours.h"
#include "platform/key.h"

namespace gux::help {

namespace {

constexpr const char* kReturnKeys = "  Press:  Esc  - Return to the Main Menu";
constexpr const char* kPreviousMenuKey = "   <Enter> - Return to previous menu  ";
constexpr const char* kBackToScreenKeys =
    "  Press:  Esc or <Enter> - Return to the screen you were on                   ";
constexpr const char* kPageKeys =
    "          PgDn - Display next page           PgUp  - Display previous page    ";

constexpr int kLookedInColumn = 12;  // after "Looked in: "

// In place of the pages of a help file that is not there: what was looked for and where,
// within the rows of a page.
void show_missing_file(Screen& screen) {
  screen.print_at(3, 1, "Help file gux.hlp not found.");
  screen.print_at(4, 1, "Looked in: ");
  for (const std::filesystem::path& dir : help_file_directories()) {
    // A long directory list is cut off here, so it cannot run on into the key lines from row 22.
    if (screen.row() > kRowsPerPage) break;
    screen.locate(screen.row(), kLookedInColumn);
    screen.print(dir.string());
    screen.newline();
  }
}

void show_page(Screen& screen, const HelpFile& file, int page, bool several_pages,
               bool back_to_screen) {
  screen.color(colour::kWhite, colour::kBlack);
  screen.cls();
  if (file.found()) {
    const auto records = file.page(page);
    for (int r = 0; r < kRowsPerPage; ++r) screen.print_at(r + 1, 1, records[r]);
  } else {
    show_missing_file(screen);
  }
  // Inverse colours set the key lines apart from the page; the normal pair is put back at the end.
  screen.color(colour::kBlack, colour::kWhite);
  screen.locate(22, 1);
  if (back_to_screen) {
    screen.print(kBackToScreenKeys);
  } else {
    screen.print(kReturnKeys);
    screen.print(kPreviousMenuKey);
  }
  screen.newline();
  if (several_pages) screen.print(kPageKeys);
  screen.color(colour::kWhite, colour::kBlack);
}

}  // namespace

void show_topic(HelpSession& help, int topic, int page_of_topic) {
  Screen& screen = help.app.screen;
  const HelpFile file(help.locate());  // closed on every way out
  const int first = first_page(topic);
  const int last = last_page(topic);
  // For a topic on pages 5 to 7, a request for page 2 gives 6, 9 gives 7 and 0 gives 5.
  int page = std::clamp(first + page_of_topic - 1, first, last);
  screen.show_cursor(false);
  for (;;) {
    show_page(screen, file, page, last > first, help.back_to_screen);
    for (;;) {
      const Key key = screen.read_key();
      // Enter leaves both flags as they were, so the calling menu stays open.
      if (key.is_char(ascii::kEnter)) return;
      if (key.is_char(ascii::kEsc)) {
        help.leave_instructions = true;
        help.leave_submenu = true;
        return;
      }
      // Plain characters are dropped before the code is compared with scan codes.
      if (!key.extended) continue;
      if (key.code == scan::kPgUp) {
        if (page > first) --page;
      } else if (key.code == scan::kPgDn) {
        if (page < last) ++page;
      } else if (key.code == scan::kHome) {
        page = first;
      } else if (key.code == scan::kEnd) {
        page = last;
      } else {
        continue;  // any other key is ignored
      }
      break;  // the page is shown again, changed or not
    }
  }
}

}  // namespace gux::help
