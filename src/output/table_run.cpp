#include "output/table_run.h"

#include "output/destination_menu.h"
#include "output/output_channel.h"
#include "output/screen_furniture.h"
#include "platform/colours.h"

namespace gux {

namespace {

constexpr int kPrinterMargin = 12;

Layout layout_of(int code, Layout unlisted) {
  if (code == destination::kDelimitedFile) return Layout::kDelimited;
  if (code == destination::kUnlisted) return unlisted;
  return Layout::kText;
}

}  // namespace

void write_table_pass(App& app, const TableWriter& write, Layout unlisted) {
  const int code = int(app.shell.destination);
  OutputChannel channel(app, code, app.shell.output_device);
  if (code == destination::kScreen) {
    app.screen.color(colour::kWhite, colour::kBlack);
    app.screen.cls();
  } else {
    show_working_notice(app.screen);
  }
  Document doc{channel.text(),
               layout_of(code, unlisted),
               code == destination::kPrinter ? kPrinterMargin : 0,
               {}};
  if (code == destination::kScreen) {
    doc.pause = [&channel] { channel.pause(); };
    doc.mark_headings = [&channel](bool begin) { channel.mark_headings(begin); };
  }
  write(doc);
  if (code == destination::kPrinter) channel.text().form_feed();
  channel.close();
}

void table_run(App& app, const TableWriter& write, Layout unlisted) {
  for (;;) {
    destination_menu(app);
    if (app.shell.destination == destination::kNone) return;
    write_table_pass(app, write, unlisted);
  }
}

}  // namespace gux
