// Where a table or report is written: the output channel, its layout, the left margin and
// what the screen does between blocks. Every layout writes through one of these, so the
// same code serves the screen, the printer, a file and gux-calc's standard output.
#pragma once

#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "core/text_channel.h"

namespace gux {

// Text for the screen, the printer and text files; delimited for spreadsheets; dump is
// the one-variable sensitivity table's own form for an unlisted destination.
enum class Layout { kText, kDelimited, kDump };

struct Document {
  TextChannel& out;
  Layout layout = Layout::kText;
  int margin = 0;               // 12 on the printer, 0 elsewhere
  std::function<void()> pause;  // the continue prompt on the screen; empty elsewhere
  // On the screen: told where the column headings begin (true) and end (false), so that
  // a screen continued after its last data row shows them again; empty elsewhere.
  std::function<void(bool)> mark_headings = {};

  // Tab to margin + k: column k (or the line start for k = 0) off the printer,
  // column 12 + k on it.
  void at(int k) { out.tab(margin + k); }
  void pause_here() const {
    if (pause) pause();
  }
  void begin_headings() const {
    if (mark_headings) mark_headings(true);
  }
  void end_headings() const {
    if (mark_headings) mark_headings(false);
  }
};

// One line of comma-separated items, each already rendered (csv_string, free_number),
// then the line end.
void write_items(TextChannel& out, std::initializer_list<std::string_view> items);
void write_items(TextChannel& out, std::span<const std::string> items);

// A line holding a single blank at column 1, whatever the margin.
void write_blank_line(TextChannel& out);

}  // namespace gux
