// The table run: the destination menu, then for each destination chosen one pass that
// opens the output channel, writes the table and closes the channel, until the menu
// gives 0.
#pragma once

#include <functional>

#include "layouts/document.h"
#include "output/destination_menu.h"
#include "shell/app.h"

namespace gux {

// Writes one pass of a table: the standard heading, its own heading lines and its body.
// It sets the inputs it varies, runs the model for every row, and puts the inputs back
// (and the results as they were, when it fails) before it returns.
using TableWriter = std::function<void(Document&)>;

// The protocol: for each pass the destination menu (0 ends the run), the channel opened
// on the device, the screen cleared for the display or the Working notice left standing,
// the left margin 12 for the printer and 0 elsewhere, the layout (delimited for code 4,
// `unlisted` for code 99, text otherwise), the writer, the form-feed line for the
// printer, and the channel closed. On the screen the writer's pauses show the continue
// prompt.
void table_run(App& app, const TableWriter& write, Layout unlisted = Layout::kText);

// One pass to a destination the menu chose: what table_run does after the destination
// menu.
void write_table_pass(App& app, const Destination& to, const TableWriter& write,
                      Layout unlisted = Layout::kText);

}  // namespace gux
