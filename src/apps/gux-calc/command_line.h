// The command line of gux-calc: the commands of the table under one CLI11 app, the
// default command on the app itself, help, --help and --version, and the exit statuses.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace CLI {
class App;
}  // namespace CLI

namespace gux::calc {

// The parser of the whole command line, set up from the command table.
class CommandLine {
 public:
  // Every command with its options, as the completion lists them.
  CommandLine();
  // For the words after the program's name: only the commands whose names are among the
  // words, since the parser can choose no other (building them all is most of a start).
  // Where the program's help or a suggestion needs every command, run() runs the words
  // again on a CommandLine() that has them all; nothing is written before.
  explicit CommandLine(const std::vector<std::string>& words);
  ~CommandLine();
  CommandLine(const CommandLine&) = delete;
  CommandLine& operator=(const CommandLine&) = delete;

  // Parses the words and runs the command they name: 0 on success, 1 when the command
  // failed, 2 for a wrong command line (the message and the usage on standard error).
  // Once only, on the words the command line was made for.
  int run(int argc, const char* const* argv);

  // The program's app: its options, and the commands with theirs.
  const CLI::App& app() const;

 private:
  // All commands' options when `words` is null.
  explicit CommandLine(const std::vector<std::string>* words);

  struct Parts;
  std::unique_ptr<Parts> parts_;
};

// CommandLine().run(argc, argv).
int run_command_line(int argc, const char* const* argv);

}  // namespace gux::calc
