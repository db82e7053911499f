#include "command_line.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <CLI/CLI.hpp>

#include "codec/data_file.h"
#include "command_options.h"
#include "command_runner.h"
#include "core/program_version.h"
#include "help_format.h"
#include "platform/os_file.h"
#include "standard_streams.h"
#include "subcommands.h"

namespace gux::calc {

namespace {

constexpr const char* kUsage =
    "Usage: gux-calc [--format text|csv|json] [--lang CODE] FILE\n"
    "       gux-calc COMMAND [options] FILE...\n";

constexpr const char* kDescription =
    "Loads an input-data file, computes the operating costs and prints R(1) to R(72);\n"
    "a COMMAND writes another document of the data set instead.";

constexpr const char* kExitStatus =
    "Exit status: 0 when the document was written; 1 when the file or the model failed or\n"
    "the inputs are incomplete (the message on standard error, nothing on standard\n"
    "output); 2 for a wrong command line. sections writes its lines as it goes and exits\n"
    "with 1, the count on standard error, when the run of any section failed.";

// What follows the one line of a usage error.
constexpr const char* kUsageHint = "Run 'gux-calc --help' for usage.\n";

// Whether the first word of a command line that names no command is what the default
// command takes: an option, or a data file that exists. Otherwise the word was meant as
// a command (`gux-calc frobnicate truck1`).
bool is_file_or_option(const std::string& word) {
  if (word.empty() || word.front() == '-') return true;
  return file_exists(resolve_existing_name(word)) ||
         file_exists(resolve_existing_name(with_default_extension(word)));
}

// A wrong command line that CLI11 does not see itself.
class OrderError : public CLI::ParseError {
 public:
  explicit OrderError(const std::string& message)
      : CLI::ParseError("OrderError", message, CLI::ExitCodes::ValidationError) {}
};

struct Command {
  CLI::App* app;
  CommandBody body;
};

// The default command set up on the program's app itself, so that `gux-calc FILE` is
// `gux-calc results FILE`. Its required arguments are required only when no command is
// named, and its options may not stand before a command's name.
class DefaultCommand {
 public:
  DefaultCommand(CLI::App& root, const Subcommand& command) {
    const std::vector<CLI::Option*> before = root.get_options();
    CommandOptions options(root);
    body_ = command.setup(options);
    for (CLI::Option* option : root.get_options()) {
      if (std::find(before.begin(), before.end(), option) != before.end()) continue;
      options_.push_back(option);
      if (option->get_required()) {
        option->required(false);
        required_.push_back(option);
      }
    }
  }

  // The body to run when no command was named.
  const CommandBody& chosen() const {
    for (CLI::Option* option : required_) {
      if (option->count() == 0) throw CLI::RequiredError(option->get_name());
    }
    return body_;
  }

  void check_none_before(const CLI::App& command) const {
    for (CLI::Option* option : options_) {
      if (option->count() > 0) {
        throw OrderError(option->get_name() + " stands before the command " + command.get_name() +
                         ": give a command's options after its name");
      }
    }
  }

 private:
  CommandBody body_;
  std::vector<CLI::Option*> options_;
  std::vector<CLI::Option*> required_;
};

// Writes the one line of a usage error and the pointer to the help: exit status 2.
int usage_error(std::string message, const std::vector<Command>& commands, int argc,
                const char* const* argv) {
  const bool command_named = std::any_of(commands.begin(), commands.end(),
                                         [](const Command& c) { return c.app->parsed(); });
  if (!command_named && argc > 2 && !is_file_or_option(argv[1])) {
    message = std::string(argv[1]) + " is not a command";
  }
  std::replace(message.begin(), message.end(), '\n', ' ');
  write_standard_error("gux-calc: " + message + "\n" + kUsageHint);
  return kExitUsage;
}

}  // namespace

int run_command_line(int argc, const char* const* argv) {
  const std::string version = std::string("gux-calc ") + kVersion;
  CLI::App root(kDescription, "gux-calc");
  auto format = std::make_shared<HelpFormat>(kUsage);
  format->column_width(26);
  format->label("Positionals", "Arguments");
  root.formatter(format);
  root.footer(kExitStatus);
  root.set_help_flag("-h,--help", "show this text");
  root.set_version_flag("--version", version, "show the version");
  root.require_subcommand(0, 1);

  const std::vector<Subcommand>& table = subcommand_table();
  const DefaultCommand default_command(root, table.front());
  std::vector<Command> commands;
  for (const Subcommand& command : table) {
    CLI::App* app = root.add_subcommand(command.name, command.description);
    app->group("Commands");
    app->set_version_flag("--version", version, "show the version");
    CommandOptions options(*app);
    commands.push_back({app, command.setup(options)});
  }

  try {
    root.parse(argc, argv);
    for (const Command& command : commands) {
      if (command.app->parsed()) {
        default_command.check_none_before(*command.app);
        return run_command_body(command.body);
      }
    }
    return run_command_body(default_command.chosen());
  } catch (const CLI::CallForHelp&) {
    return run_command_body([&root] { return root.help(); });
  } catch (const CLI::CallForVersion& e) {
    return run_command_body([&e] { return std::string(e.what()) + "\n"; });
  } catch (const CLI::ParseError& e) {
    return usage_error(e.what(), commands, argc, argv);
  } catch (const UsageError& e) {
    // A command's own check, from within the parse.
    return usage_error(e.what(), commands, argc, argv);
  }
}

}  // namespace gux::calc
