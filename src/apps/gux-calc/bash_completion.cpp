/*
 * Builds the text of a bash completion script from the program's CLI11 command line, so that the
 * script follows the declared options without a second list of them. bash_completion_script()
 * gathers the command names and language codes, writes the shell helpers and then adds one case
 * branch for the program and one for each subcommand. For a branch, app_case() asks
 * completion_of() what a value or argument is and reply() for the shell call that offers it. The
 * branches rely on shell variables the script sets first: cur, prev, commands and languages.
 */
#include "bash_completion.h"

#include <CLI/CLI.hpp>

#include "command_options.h"

namespace gux::calc {

namespace {

// What the word after an option, or an argument, is completed from.
enum class Completion {
  kNothing,
  kChoices,
  kDataFiles,
  kCsvFiles,
  kAnyFiles,
  kLanguages,
  kCommands
};

// The extensions of data and sections files in any letter case, as extglob patterns.
constexpr const char* kDataFilePattern = "[Gg][Uu][Xx]";
constexpr const char* kCsvFilePattern = "[Cc][Ss][Vv]";

struct Completed {
  Completion kind = Completion::kNothing;
  std::string choices;  // blank-separated, for kChoices
};

std::string choices_of(const CLI::Option* option) {
  // CLI11 hands out an option's validators only from a mutable option; this reads one.
  auto* mutable_option = const_cast<CLI::Option*>(option);
  // The loop has no bound of its own: get_validator() throws OptionNotFound past the last
  // validator, and that ends the search with an empty string, which the caller takes as no
  // choices.
  for (int i = 0;; ++i) {
    std::string name;
    try {
      name = mutable_option->get_validator(i)->get_name();
    } catch (const CLI::OptionNotFound&) {
      return "";
    }
    if (name.starts_with(kChoicesValidator)) return name.substr(kChoicesValidator.size());
  }
}

// By the option's choices, else by the word its help shows for the value or its name.
Completed completion_of(const CLI::Option* option) {
  const std::string choices = choices_of(option);
  if (!choices.empty()) return {Completion::kChoices, choices};
  // A positional is judged by its own name, an option by the type name its help shows. So --base
  // (BASE.csv) and --alternative (NAME=FILE.csv) both contain "csv" and complete csv files, while
  // --jobs (N) completes nothing.
  const std::string name = option->get_positional() ? option->get_name() : option->get_type_name();
  if (name == "CODE") return {Completion::kLanguages, ""};
  if (name == "COMMAND") return {Completion::kCommands, ""};
  if (name.find("csv") != std::string::npos || name == "SECTIONS") {
    return {Completion::kCsvFiles, ""};
  }
  if (name == "FILE" && !option->get_positional()) return {Completion::kAnyFiles, ""};
  if (option->get_positional()) return {Completion::kDataFiles, ""};
  return {};
}

// The shell words that add the completions of `completed` to COMPREPLY.
std::string reply(const Completed& completed) {
  switch (completed.kind) {
    case Completion::kChoices:
      return "_gux_calc_words \"" + completed.choices + "\"";
    case Completion::kDataFiles:
      return std::string("_gux_calc_files '") + kDataFilePattern + "'";
    case Completion::kCsvFiles:
      return std::string("_gux_calc_files '") + kCsvFilePattern + "'";
    case Completion::kAnyFiles:
      return "_gux_calc_files ''";
    case Completion::kLanguages:
      return "_gux_calc_words \"$languages\"";
    case Completion::kCommands:
      return "_gux_calc_words \"$commands\"";
    case Completion::kNothing:
      break;
  }
  // A command that does nothing, rather than no text: app_case() puts "; return" after it, and
  // bash refuses an empty command there.
  return ":";
}

std::string option_names(const CLI::App& app) {
  std::string names;
  for (const CLI::Option* option : app.get_options()) {
    for (const std::string& name : option->get_lnames())
      names += (names.empty() ? "--" : " --") + name;
    for (const std::string& name : option->get_snames())
      names += (names.empty() ? "-" : " -") + name;
  }
  return names;
}

// The completion of one app's words after its name: the value of an option, an option,
// then its arguments.
std::string app_case(const CLI::App& app, const std::string& label, bool program) {
  std::string out = "    " + label + ")\n";
  out += "      case $prev in\n";
  for (const CLI::Option* option : app.get_options()) {
    // A flag such as --strict takes no value, so the word after it is completed like any other and
    // needs no line here.
    if (option->get_positional() || option->get_expected_max() == 0) continue;
    // For --base this writes "--base) _gux_calc_files '[Cc][Ss][Vv]'; return ;;". The return keeps
    // options and arguments from being offered where a value is due.
    out += "        " + option->get_name() + ") " + reply(completion_of(option)) + "; return ;;\n";
  }
  out += "      esac\n";
  out +=
      "      if [[ $cur == -* ]]; then _gux_calc_words \"" + option_names(app) + "\"; return; fi\n";
  // The arguments, in any place: their words, then their files in one call, so that each
  // folder is offered once.
  if (program) out += "      ((COMP_CWORD == 1)) && _gux_calc_words \"$commands\"\n";
  // Joined with | for the shell's @(...): a data file argument followed by a csv one gives
  // "[Gg][Uu][Xx]|[Cc][Ss][Vv]", and a second argument of the same kind adds nothing.
  std::string patterns;
  for (const CLI::Option* option : app.get_options()) {
    if (!option->get_positional()) continue;
    const Completed completed = completion_of(option);
    if (completed.kind == Completion::kDataFiles || completed.kind == Completion::kCsvFiles) {
      const std::string pattern =
          completed.kind == Completion::kDataFiles ? kDataFilePattern : kCsvFilePattern;
      if (patterns.find(pattern) == std::string::npos) {
        patterns += (patterns.empty() ? "" : "|") + pattern;
      }
    } else {
      out += "      " + reply(completed) + "\n";
    }
  }
  // Left out when empty, since _gux_calc_files takes an empty pattern to mean any file.
  if (!patterns.empty()) out += "      _gux_calc_files '" + patterns + "'\n";
  return out + "      ;;\n";
}

}  // namespace

std::string bash_completion_script(const CLI::App& program,
                                   const std::vector<std::string>& languages) {
  std::string commands;
  // The empty filter gives all the declared subcommands; called without an argument, CLI11 gives
  // those parsed from the command line.
  for (const CLI::App* command : program.get_subcommands({})) {
    commands += (commands.empty() ? "" : " ") + command->get_name();
  }
  std::string codes;
  for (const std::string& code : languages) codes += (codes.empty() ? "" : " ") + code;

  // The helpers can read cur because a bash function sees the locals of its caller. With a leading
  // !, compgen -X drops the names that do not match; extglob, which @(...) needs, is put back to
  // the user's setting afterwards.
  std::string out =
      "# bash completion of gux-calc: its commands, options, the choices of an option, the\n"
      "# files of each argument and the language codes. Made from the program's command\n"
      "# line when it was built; bash-completion loads it by the program's name.\n"
      "\n"
      "# Adds the words of $1 that begin with the current word.\n"
      "_gux_calc_words() {\n"
      "  local IFS=$' \\t\\n'\n"
      "  COMPREPLY+=($(compgen -W \"$1\" -- \"$cur\"))\n"
      "}\n"
      "\n"
      "# Adds the files whose extension matches the extglob pattern $1 (any file for an\n"
      "# empty one), and the folders.\n"
      "_gux_calc_files() {\n"
      "  local IFS=$'\\n' extglob\n"
      "  if [[ -z $1 ]]; then\n"
      "    COMPREPLY+=($(compgen -f -- \"$cur\"))\n"
      "    return\n"
      "  fi\n"
      "  extglob=$(shopt -p extglob)\n"
      "  shopt -s extglob\n"
      "  COMPREPLY+=($(compgen -f -X \"!*.@($1)\" -- \"$cur\") $(compgen -d -- \"$cur\"))\n"
      "  eval \"$extglob\"\n"
      "}\n"
      "\n"
      "_gux_calc() {\n"
      "  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}\n"
      "  local commands=\"" +
      commands +
      "\"\n"
      "  local languages=\"" +
      codes +
      "\"\n"
      "  local command=\n"
      "  COMPREPLY=()\n"
      "  if ((COMP_CWORD > 1)) && [[ \" $commands \" == *\" ${COMP_WORDS[1]} \"* ]]; then\n"
      "    command=${COMP_WORDS[1]}\n"
      "  fi\n"
      "  case $command in\n";
  // The label is a quoted empty string, which matches when the shell's command stayed empty: while
  // the first word is being typed, or when it is no known command.
  out += app_case(program, "\"\"", true);
  for (const CLI::App* command : program.get_subcommands({})) {
    out += app_case(*command, command->get_name(), false);
  }
  out +=
      "  esac\n"
      "}\n"
      "\n"
      "complete -o filenames -F _gux_calc gux-calc\n";
  return out;
}

}  // namespace gux::calc
