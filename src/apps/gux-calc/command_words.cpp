/*
 * Walks the words of a command line once, before CLI11 parses them, and throws a usage error at
 * the first mistake. The first word settles which app's options count: the command's when it names
 * one, otherwise the root's. Each option word after that is looked up in that app, and a separate
 * value is stepped over together with its option. Spelling hints are drawn from the same CLI11
 * objects, so commands and options must be registered before the check runs.
 */
#include "command_words.h"

#include <CLI/CLI.hpp>
#include <cctype>
#include <set>

#include "codec/data_file.h"
#include "command_options.h"
#include "nearest_word.h"
#include "platform/os_file.h"

namespace gux::calc {

namespace {

// A word that stands for an option: "--name", "--name=value" or "-h"; "-" is standard
// input and "-5" or "-.5" a negative value.
bool is_option_word(const std::string& word) {
  // The length test also turns away the empty word and "-", so word[1] exists below.
  if (word.size() < 2 || word[0] != '-') return false;
  const auto second = static_cast<unsigned char>(word[1]);
  return !(std::isdigit(second) != 0 || word[1] == '.');
}

std::vector<std::string> option_names(const CLI::App& app) {
  std::vector<std::string> names;
  for (const CLI::Option* option : app.get_options()) {
    // CLI11 keeps names without their dashes; they are put back so that a hint compares with what
    // was typed.
    for (const std::string& name : option->get_lnames()) names.push_back("--" + name);
    for (const std::string& name : option->get_snames()) names.push_back("-" + name);
  }
  return names;
}

const CLI::App* find_command(const CLI::App& root, const std::string& word) {
  // The empty filter yields every registered subcommand, while the call without an argument would
  // yield only those already parsed.
  for (const CLI::App* command : root.get_subcommands({})) {
    if (command->get_name() == word) return command;
  }
  return nullptr;
}

std::string not_a_command(const std::string& word, const CLI::App& root) {
  const std::string hint = did_you_mean(word, command_names(root));
  if (!hint.empty()) return "'" + word + "' is not a command" + hint;
  return "'" + word + "' is not a command, and there is no data file " +
         with_default_extension(word);
}

}  // namespace

bool names_a_file(const std::string& word) {
  // Such a word counts without a look at the disk, so a missing "car.gux" is not reported as a
  // mistyped command.
  if (word.find_first_of("./") != std::string::npos) return true;
  return file_exists(resolve_existing_name(word)) ||
         file_exists(resolve_existing_name(with_default_extension(word)));
}

std::vector<std::string> command_names(const CLI::App& root) {
  std::vector<std::string> names;
  for (const CLI::App* command : root.get_subcommands({})) names.push_back(command->get_name());
  return names;
}

NotACommand::NotACommand(const std::string& word, const CLI::App& root)
    : UsageError(not_a_command(word, root)) {}

void check_command_words(const CLI::App& root, const std::vector<std::string>& words) {
  const CLI::App* app = &root;
  std::size_t i = 0;
  // An empty word is left to the parser, as an empty file name.
  if (!words.empty() && !words[0].empty() && !is_option_word(words[0]) && words[0] != "-" &&
      words[0] != "--") {
    if (const CLI::App* command = find_command(root, words[0])) {
      app = command;
      i = 1;
    } else if (!names_a_file(words[0])) {
      throw NotACommand(words[0], root);
    }
  }
  // Kept by option and not by name, so a short and a long name of one option count as the same.
  std::set<const CLI::Option*> given;
  for (; i < words.size() && words[i] != "--"; ++i) {
    const std::string& word = words[i];
    if (!is_option_word(word)) continue;
    const std::size_t equals = word.find('=');
    const std::string name = word.substr(0, equals);
    const CLI::Option* option = app->get_option_no_throw(name);
    if (option == nullptr) {
      throw UsageError("unknown option '" + name + "'" + did_you_mean(name, option_names(*app)));
    }
    // A flag takes no value: the next word is examined in its own right, and a repeated flag is
    // not refused here.
    if (option->get_expected_max() == 0) continue;
    const bool once = option->get_expected_max() == 1 &&
                      option->get_multi_option_policy() == CLI::MultiOptionPolicy::Throw;
    if (once && !given.insert(option).second) {
      throw UsageError(name + " is given twice: give it once");
    }
    // "--format=csv" holds its value; "--format=" does not.
    if (equals != std::string::npos && equals + 1 < word.size()) continue;
    // In "--format --lang fr" the word after "--format" is an option of this app, so the value is
    // missing; an option-like word the app does not know is accepted as the value.
    const bool value_follows =
        equals == std::string::npos && i + 1 < words.size() && words[i + 1] != "--" &&
        !(is_option_word(words[i + 1]) &&
          app->get_option_no_throw(words[i + 1].substr(0, words[i + 1].find('='))) != nullptr);
    if (!value_follows) {
      const std::string type = option->get_type_name();
      throw UsageError(name + " needs a value" + (type.empty() ? "" : ": " + type));
    }
    // Steps over the value, which would otherwise be examined as an option itself.
    ++i;
  }
}

}  // namespace gux::calc
