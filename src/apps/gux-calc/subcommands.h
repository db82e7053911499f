// The commands of gux-calc, registered from one table: `gux-calc COMMAND [options] FILE...`
// for each, and `gux-calc [options] FILE` for the first, the default.
//
// To add a command: a file NAME_command.cpp defining `Subcommand NAME_command()`, declared
// below, whose setup adds its options with the shared helpers (command_arguments.h: FILE,
// --lang, the --layout and --format choices) and whose body loads the data set and applies
// Compute's tests (data_set_input.h), builds the document (file_layout_bytes for a
// --layout, text of script_text.h for --format) and returns it; then its line in
// subcommands.cpp.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "command_options.h"

namespace gux::calc {

// What a command does once its command line is parsed: it builds the whole document for
// standard output and returns it, or throws (Failure, Refusal); run_command_body sends
// the document on or reports the failure.
using CommandBody = std::function<std::string()>;

struct Subcommand {
  std::string name;         // the word that selects it
  std::string description;  // one line, for the help
  // Adds the command's options and arguments to `app`, bound to state that the returned
  // body shares; the body runs after parsing, and only when this command was chosen.
  std::function<CommandBody(CommandOptions&)> setup;
};

// Every command in the order the help lists them. The first is the default command.
const std::vector<Subcommand>& subcommand_table();

// Each command, defined in its own file NAME_command.cpp.
Subcommand results_command();
Subcommand roughness_command();
Subcommand sensitivity_command();
Subcommand coefficients_command();
Subcommand fleet_command();
Subcommand sections_command();
Subcommand appraise_command();
Subcommand inputs_command();
Subcommand report_command();
Subcommand matrix_command();
Subcommand chart_command();

}  // namespace gux::calc
