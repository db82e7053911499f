/*
 * Turns the words after the program name into a CalcOptions in one pass from left to right, and
 * throws UsageError at the first word that does not fit. parse_calc_options() tries the options
 * that take a value through option_value(), which moves the loop's own index past a value given as
 * a separate word. Whether a file was named is checked after the last word, so a help or version
 * request returns without needing one.
 */
#include "calc_options.h"

namespace gux::calc {

namespace {

OutputFormat format_named(const std::string& name) {
  if (name == "text") return OutputFormat::kText;
  if (name == "csv") return OutputFormat::kCsv;
  if (name == "json") return OutputFormat::kJson;
  throw UsageError("unknown format '" + name + "'");
}

// The value of an option given as "--name value" or "--name=value"; `i` moves past it.
std::optional<std::string> option_value(std::span<const std::string> args, size_t& i,
                                        std::string_view name) {
  const std::string& word = args[i];
  if (word == name) {
    if (i + 1 >= args.size()) throw UsageError(std::string(name) + " needs a value");
    return args[++i];
  }
  // The '=' must stand right after the name, so --formats=csv does not match --format. An empty
  // value, as in --format=, is still a value and goes to the caller.
  if (word.size() > name.size() && word.starts_with(name) && word[name.size()] == '=') {
    return word.substr(name.size() + 1);
  }
  return std::nullopt;
}

}  // namespace

CalcOptions parse_calc_options(std::span<const std::string> args) {
  CalcOptions options;
  bool have_file = false;
  bool options_ended = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& word = args[i];
    // A lone - has size 1 and so counts as the file; after -- a word such as -x does too.
    const bool is_option = !options_ended && word.size() > 1 && word[0] == '-';
    if (is_option) {
      if (word == "--help" || word == "-h") {
        options.help = true;
        return options;
      }
      if (word == "--version") {
        options.version = true;
        return options;
      }
      if (word == "--") {
        options_ended = true;
        continue;
      }
      if (auto value = option_value(args, i, "--format")) {
        options.format = format_named(*value);
        continue;
      }
      if (auto value = option_value(args, i, "--lang")) {
        options.language = *value;
        continue;
      }
      throw UsageError("unknown option '" + word + "'");
    }
    if (have_file) throw UsageError("more than one data file");
    options.file = word;
    have_file = true;
  }
  // An empty word sets have_file without naming anything, so both are tested.
  if (!have_file || options.file.empty()) throw UsageError("no data file named");
  return options;
}

std::string_view calc_usage() {
  return "Usage: gux-calc [--format text|csv|json] [--lang CODE] FILE\n"
         "Loads an input-data file, computes the operating costs and prints R(1) to R(72).\n"
         "\n"
         "  FILE             the data file; \".GUX\" is added to a name without a dot,\n"
         "                   and - reads the data set from standard input\n"
         "  --format FORMAT  text (the default): index, value and label, one result a line;\n"
         "                   csv: a header and one row a result; json: the title and results\n"
         "  --lang CODE      labels from the language file GUX.CODE instead of GUX.EN\n"
         "  --help           show this text\n"
         "  --version        show the version\n"
         "\n"
         "Exit status: 0 when the results were printed, 1 when the file or the model\n"
         "failed (\"Error --> ...\" on standard error), 2 for a wrong command line.\n";
}

}  // namespace gux::calc
