// The command line of the table commands: `gux-calc TABLE [--layout text|delimited]
// [--format json] [--lang CODE] FILE`, and what they share once it is parsed.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/data_set.h"
#include "core/labels.h"
#include "subcommands.h"
#include "text_encoding.h"

namespace gux::calc {

struct TableArguments {
  std::string layout = "text";
  std::string format;  // "json", or empty for the layout
  std::string encoding = kCp437Encoding;
  std::optional<std::string> language;
  std::string file;
};

// Adds --layout text|delimited, --encoding and --format json (which excludes both) to `app`.
void add_table_layout_options(CommandOptions& app, std::string& layout, std::string& format,
                              std::string& encoding);

// Adds --layout, --encoding, --format (which excludes them), --lang and FILE to `app`.
std::shared_ptr<TableArguments> add_table_arguments(CommandOptions& app);

// The data set of the file, refused as Compute refuses it, and the labels (empty ones
// when there is no language file).
struct TableInput {
  DataSet data;
  LabelTables labels;
};
TableInput load_table_input(const TableArguments& args);

}  // namespace gux::calc
