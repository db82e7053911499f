// The commands of gux-calc, registered from one table: `gux-calc COMMAND [options] FILE...`
// for each, and `gux-calc [options] FILE` for the first, the default.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace CLI {
class App;
}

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
  std::function<CommandBody(CLI::App&)> setup;
};

// Every command in the order the help lists them. The first is the default command.
const std::vector<Subcommand>& subcommand_table();

}  // namespace gux::calc
