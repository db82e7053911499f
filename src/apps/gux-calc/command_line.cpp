#include "command_line.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <CLI/CLI.hpp>

#include "command_options.h"
#include "command_runner.h"
#include "command_words.h"
#include "core/program_version.h"
#include "help_format.h"
#include "standard_streams.h"
#include "subcommands.h"

namespace gux::calc {

namespace {

constexpr const char* kUsage =
    "Usage: gux-calc [--format text|csv|json] [--lang CODE] FILE\n"
    "       gux-calc COMMAND [options] FILE...\n"
    "       gux-calc help [COMMAND]\n";

constexpr const char* kDescription =
    "Loads an input-data file, computes the operating costs and prints R(1) to R(72);\n"
    "a COMMAND writes another document of the data set instead.";

constexpr const char* kExitStatus =
    "Exit status: 0 when the document was written; 1 when the file or the model failed or "
    "the inputs are incomplete (the message on standard error, nothing on standard "
    "output); 2 for a wrong command line. sections writes its lines as it goes and exits "
    "with 1, the count on standard error, when the run of any section failed.";

constexpr const char* kHelpCommand = "help";

// What follows the one line of a usage error.
constexpr const char* kUsageHint = "Run 'gux-calc --help' for usage.\n";

// A wrong command line that CLI11 does not see itself.
class OrderError : public CLI::ParseError {
 public:
  explicit OrderError(const std::string& message)
      : CLI::ParseError("OrderError", message, CLI::ExitCodes::ValidationError) {}
};

// A command whose options were built; the others cannot be chosen by the words parsed.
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
int usage_error(std::string message) {
  std::replace(message.begin(), message.end(), '\n', ' ');
  write_message("gux-calc: " + message + "\n" + kUsageHint);
  return kExitUsage;
}

// The words of the command line that the parser left over, from the app that has them.
std::string left_over(const CLI::App& root) {
  std::vector<std::string> words = root.remaining();
  for (const CLI::App* command : root.get_subcommands({})) {
    if (words.empty()) words = command->remaining();
  }
  return words.empty() ? std::string() : words.front();
}

// A parser's error in the program's words.
std::string parse_error_message(const CLI::ParseError& error, const CLI::App& root) {
  if (dynamic_cast<const CLI::ExtrasError*>(&error) != nullptr) {
    const std::string word = left_over(root);
    if (!word.empty()) return "unexpected argument '" + word + "'";
  }
  if (dynamic_cast<const CLI::ExcludesError*>(&error) != nullptr) {
    // "--layout excludes --format"
    const std::string what = error.what();
    const std::size_t at = what.find(" excludes ");
    if (at != std::string::npos) {
      return what.substr(0, at) + " excludes " + what.substr(at + 10) + ": give one of them";
    }
  }
  return error.what();
}

// `gux-calc help [COMMAND]`: the help of the program or of the command, as --help shows
// it (CLI11's own help() would show the help command's).
std::string help_text(const CLI::App& root, const std::string& command) {
  const auto format = root.get_formatter();
  if (command.empty()) return format->make_help(&root, "gux-calc", CLI::AppFormatMode::Normal);
  for (const CLI::App* app : root.get_subcommands({})) {
    if (app->get_name() == command) {
      return format->make_help(app, "gux-calc " + command, CLI::AppFormatMode::Normal);
    }
  }
  throw NotACommand(command, root);
}

}  // namespace

struct CommandLine::Parts {
  CLI::App root{kDescription, "gux-calc"};
  std::unique_ptr<DefaultCommand> default_command;
  std::vector<Command> commands;
  CLI::App* help = nullptr;  // when named
  std::string help_command;
  // Whether the app has every command, or only those the words name.
  bool every_command = true;
};

CommandLine::CommandLine() : CommandLine(nullptr) {}

CommandLine::CommandLine(const std::vector<std::string>& words) : CommandLine(&words) {}

CommandLine::CommandLine(const std::vector<std::string>* words)
    : parts_(std::make_unique<Parts>()) {
  const std::string version = std::string("gux-calc ") + kVersion;
  CLI::App& root = parts_->root;
  auto format = std::make_shared<HelpFormat>(kUsage);
  format->column_width(26);
  format->label("Positionals", "Arguments");
  root.formatter(format);
  root.footer(kExitStatus);
  root.set_help_flag("-h,--help", "show this text");
  root.set_version_flag("--version", version, "show the version");
  root.require_subcommand(0, 1);

  const std::vector<Subcommand>& table = subcommand_table();
  parts_->default_command = std::make_unique<DefaultCommand>(root, table.front());
  parts_->every_command = words == nullptr;
  const auto named = [words](const std::string& name) {
    return words == nullptr || std::find(words->begin(), words->end(), name) != words->end();
  };
  for (const Subcommand& command : table) {
    if (!named(command.name)) continue;
    CLI::App* app = root.add_subcommand(command.name, command.description);
    app->group("Commands");
    app->footer("");
    app->set_version_flag("--version", version, "show the version");
    CommandOptions options(*app);
    parts_->commands.push_back({app, command.setup(options)});
  }
  if (!named(kHelpCommand)) return;
  CLI::App* help = root.add_subcommand(kHelpCommand, "this text, or the help of the COMMAND");
  help->group("Commands");
  help->footer("");
  help->add_option("COMMAND", parts_->help_command, "a command named above");
  parts_->help = help;
}

CommandLine::~CommandLine() = default;

const CLI::App& CommandLine::app() const {
  return parts_->root;
}

int CommandLine::run(int argc, const char* const* argv) {
  CLI::App& root = parts_->root;
  const std::vector<std::string> words(argv + std::min(argc, 1), argv + argc);
  try {
    check_command_words(root, words);
    root.parse(argc, argv);
    if (parts_->help != nullptr && parts_->help->parsed()) {
      if (parts_->help_command.empty() && !parts_->every_command) {
        return CommandLine().run(argc, argv);
      }
      // Asked for before the body runs: a wrong COMMAND is a usage error, not a failure.
      std::string text = help_text(root, parts_->help_command);
      return run_command_body([&text] { return std::move(text); });
    }
    for (const Command& command : parts_->commands) {
      if (command.app->parsed()) {
        parts_->default_command->check_none_before(*command.app);
        return run_command_body(command.body);
      }
    }
    return run_command_body(parts_->default_command->chosen());
  } catch (const CLI::CallForHelp&) {
    // The program's help, rather than a command's, lists every command.
    if (root.get_subcommands().empty() && !parts_->every_command) {
      return CommandLine().run(argc, argv);
    }
    return run_command_body([&root] { return root.help(); });
  } catch (const CLI::CallForVersion& e) {
    return run_command_body([&e] { return std::string(e.what()) + "\n"; });
  } catch (const CLI::ParseError& e) {
    return usage_error(parse_error_message(e, root));
  } catch (const NotACommand& e) {
    // Its suggestion is made from every command's name.
    if (!parts_->every_command) return CommandLine().run(argc, argv);
    return usage_error(e.what());
  } catch (const UsageError& e) {
    // The check of the words, or a command's own check from within the parse.
    return usage_error(e.what());
  }
}

int run_command_line(int argc, const char* const* argv) {
  const std::vector<std::string> words(argv + std::min(argc, 1), argv + argc);
  return CommandLine(words).run(argc, argv);
}

}  // namespace gux::calc
