// The words of a command line checked before the parser reads them, for the mistakes it
// would report in its own terms: a first word that is neither a command nor a data file,
// an option the command does not have, an option without its value.
#pragma once

#include <string>
#include <vector>

#include "command_options.h"

namespace CLI {
class App;
}  // namespace CLI

namespace gux::calc {

// Whether a first word names a data file rather than a command: a word with a dot or a
// slash always does, any other when it exists as Load finds it (".GUX" added, another
// letter case taken).
bool names_a_file(const std::string& word);

// The names of the commands of `root`, in the order of its help.
std::vector<std::string> command_names(const CLI::App& root);

// Throws a UsageError (NotACommand for the first word) for the first mistake among `words` (those
// after the program name):
// "'roughnes' is not a command (did you mean 'roughness'?)", "unknown option '--formt'
// (did you mean '--format'?)", "--format needs a value: text|csv|json".
void check_command_words(const CLI::App& root, const std::vector<std::string>& words);

// A word that is not a command: a usage error whose suggestion needs every command's name.
class NotACommand : public UsageError {
 public:
  // The error of `word`, with the nearest command of `root` if any.
  NotACommand(const std::string& word, const CLI::App& root);
};

}  // namespace gux::calc
