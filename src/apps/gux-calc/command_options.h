// What a command declares of its command line: its options and arguments, bound to the
// variables that receive them. The parser (CLI11) stands behind it in command_options.cpp,
// so that the commands compile without it.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace gux::calc {

// A wrong word of the command line that the parser cannot see itself, found by a command's
// check: a usage error "OPTION: message", or the message alone.
class UsageError : public std::runtime_error {
 public:
  UsageError(const std::string& option, const std::string& message)
      : std::runtime_error(option + ": " + message) {}
  explicit UsageError(const std::string& message) : std::runtime_error(message) {}
};

inline constexpr std::string_view kChoicesValidator = "choices: ";

// One option or argument, to say more of it: `add(...)->type_name("N")->required()`.
class OptionRef {
 public:
  explicit OptionRef(CLI::Option* option) : option_(option) {}
  OptionRef* operator->() { return this; }

  // The word the help shows for its value.
  OptionRef& type_name(const std::string& name);
  OptionRef& required();
  // `check` returns what is wrong with a value, or an empty text.
  OptionRef& check(std::function<std::string(const std::string&)> check);
  // A value outside `choices` is a usage error. The choices stay with the option, in the
  // name of its validator: kChoicesValidator, then the choices separated by blanks (the
  // description would show in the help), for the completion.
  OptionRef& one_of(const std::vector<std::string>& choices);
  // The two may not be given together.
  OptionRef& excludes(OptionRef other);

 private:
  CLI::Option* option_;
};

class CommandOptions {
 public:
  explicit CommandOptions(CLI::App& app) : app_(app) {}

  // An option "--name" or a positional argument "NAME", with its help text.
  OptionRef add(const std::string& name, std::string& value, const std::string& description);
  OptionRef add(const std::string& name, std::vector<std::string>& values,
                const std::string& description);
  // Calls `take` with the value once the option is read.
  OptionRef add_function(const std::string& name,
                         const std::function<void(const std::string&)>& take,
                         const std::string& description);
  OptionRef add_flag(const std::string& name, bool& value, const std::string& description);
  // Runs after the whole command line is read, for the checks that need several options.
  void callback(std::function<void()> check);

  // Whether these are the options of the program itself (its default command).
  bool is_program() const;

  // The parser, for a command that needs more of it.
  CLI::App& cli() { return app_; }

 private:
  CLI::App& app_;
};

}  // namespace gux::calc
