/*
 * Runs a table's passes: the menu picks a destination, and each pass has its own channel and
 * Document, so no device stays open while the menu is shown.
 */
#include "output/table_run.h"

#include "layouts/destination_document.h"
#include "output/destination_menu.h"
#include "output/output_channel.h"
#include "platform/colours.h"
#include "shell/screen_furniture.h"

namespace gux {

void write_table_pass(App& app, const Destination& to, const TableWriter& write, Layout unlisted) {
  const int code = to.code;
  // Opened before the screen is cleared, so an error screen from a failed opening comes first and
  // is then replaced.
  OutputChannel channel(app, code, to.file_name);
  if (code == destination::kScreen) {
    app.screen.color(colour::kWhite, colour::kBlack);
    app.screen.cls();
  } else {
    show_working_notice(app.screen);
  }
  Document doc = destination_document(channel.text(), code, unlisted);
  if (code == destination::kScreen) {
    // The hooks hold the channel by reference, so the Document must not outlive this pass.
    doc.pause = [&channel] { channel.pause(); };
    doc.mark_headings = [&channel](bool begin) { channel.mark_headings(begin); };
  }
  write(doc);
  // Must come before close, after which nothing reaches the device.
  if (code == destination::kPrinter) channel.text().form_feed();
  channel.close();
}

void table_run(App& app, const TableWriter& write, Layout unlisted) {
  for (;;) {
    const Destination to = destination_menu(app);
    if (to.code == destination::kNone) return;
    write_table_pass(app, to, write, unlisted);
  }
}

}  // namespace gux
