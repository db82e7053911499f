#include "help/topic_viewer.h"

#include "platform/colours.h"
#include "platform/key.h"

namespace gux::help {

namespace {

constexpr const char* kReturnKeys = "  Press:  Esc  - Return to the Main Menu";
constexpr const char* kPreviousMenuKey = "   <Enter> - Return to previous menu  ";
constexpr const char* kPageKeys =
    "          PgDn - Display next page           PgUp  - Display previous page    ";

void show_page(Screen& screen, const HelpFile& file, int page, bool several_pages) {
  screen.color(colour::kWhite, colour::kBlack);
  screen.cls();
  const auto records = file.page(page);
  for (int r = 0; r < kRowsPerPage; ++r) screen.print_at(r + 1, 1, records[r]);
  screen.color(colour::kBlack, colour::kWhite);
  screen.locate(22, 1);
  screen.print(kReturnKeys);
  screen.print(kPreviousMenuKey);
  screen.newline();
  if (several_pages) screen.print(kPageKeys);
  screen.color(colour::kWhite, colour::kBlack);
}

}  // namespace

void show_topic(HelpSession& help, int topic) {
  Screen& screen = help.app.screen;
  const HelpFile file(help.locate());  // closed on every way out
  const int first = first_page(topic);
  const int last = last_page(topic);
  int page = first;
  screen.show_cursor(false);
  for (;;) {
    show_page(screen, file, page, last > first);
    for (;;) {
      const Key key = screen.read_key();
      if (key.is_char(ascii::kEnter)) return;
      if (key.is_char(ascii::kEsc)) {
        help.leave_instructions = true;
        help.leave_submenu = true;
        return;
      }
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
