// The command line of the table commands: `gux-calc TABLE [--layout text|delimited |
// --format csv|json [--labels]] [--lang CODE] FILE`, and what they share once it is parsed.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "subcommands.h"
#include "text_encoding.h"

namespace gux::calc {

struct TableArguments {
  std::string layout = "text";
  std::string format;  // "csv" or "json", or empty for the layout
  std::string encoding = kCp437Encoding;
  bool labels = false;  // the csv header with labels
  std::optional<std::string> language;
  std::string file;
};

// Adds --layout text|delimited, --encoding, --format csv|json (which excludes both) and
// --labels to `app`.
void add_table_layout_options(CommandOptions& app, std::string& layout, std::string& format,
                              std::string& encoding, bool& labels);

// --labels, which heads the csv's columns of inputs and results with their labels: for
// a command's check, a usage error without --format csv.
OptionRef add_labels_option(CommandOptions& app, bool& labels);
void check_labels_option(bool labels, const std::string& format);

// Adds --layout, --encoding, --format (which excludes them), --labels, --lang and FILE to
// `app`.
std::shared_ptr<TableArguments> add_table_arguments(CommandOptions& app);

}  // namespace gux::calc
