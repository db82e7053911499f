/*
 * Renders the help texts for CLI11, which calls these overrides of its Formatter. make_help joins
 * the sections in order, and the base class's code for groups and commands comes back to
 * make_option and make_subcommand for single entries. Those are set by two_columns, which shares
 * wrapped with the usage, the description and the footer. The root's usage is given at
 * construction and must be complete, as it is returned unwrapped.
 */
#include "help_format.h"

#include <algorithm>
#include <sstream>
#include <vector>

namespace gux::calc {

namespace {

// Where the text beside an option or a command starts.
constexpr std::size_t kTextColumn = 26;

std::vector<std::string> paragraphs_of(const std::string& text) {
  std::vector<std::string> paragraphs;
  std::size_t from = 0;
  // The "<=" keeps a last empty paragraph: "" gives one empty string, and "a\n\n" gives "a" and
  // "". The result is therefore never empty.
  while (from <= text.size()) {
    const std::size_t at = text.find("\n\n", from);
    paragraphs.push_back(
        text.substr(from, at == std::string::npos ? std::string::npos : at - from));
    if (at == std::string::npos) break;
    from = at + 2;
  }
  return paragraphs;
}

// "--format text|csv|json", "FILE".
std::string option_label(const CLI::Option* option, bool is_positional) {
  if (is_positional) return option->get_name(true, false);
  std::string label = option->get_name(false, true);
  // A flag has type size 0 and shows no value after its names.
  if (option->get_type_size() != 0 && !option->get_type_name().empty()) {
    label += " " + option->get_type_name();
  }
  return label;
}

// "; not with --encoding, --layout": the options CLI11 keeps by address, in name order.
std::string exclusions(const CLI::Option* option) {
  std::vector<std::string> names;
  for (const CLI::Option* other : option->get_excludes()) names.push_back(other->get_name());
  if (names.empty()) return "";
  // Address order could change from run to run; sorting keeps the help text stable.
  std::sort(names.begin(), names.end());
  std::string text = "; not with ";
  for (std::size_t i = 0; i < names.size(); ++i) text += (i == 0 ? "" : ", ") + names[i];
  return text;
}

// The name in the left column and the text beside it from kTextColumn, or under it when
// the name is too long to leave a gap.
std::string two_columns(const std::string& name, const std::string& text) {
  std::string out = "  " + name;
  // Two blanks of gap are required: a name of 22 characters makes 2 + 22 + 2 = 26 and still fits,
  // one of 23 sends the text to the next line.
  if (out.size() + 2 > kTextColumn) {
    out += "\n";
    out += std::string(kTextColumn, ' ');
  } else {
    out += std::string(kTextColumn - out.size(), ' ');
  }
  return out + wrapped(text, kTextColumn, kTextColumn) + "\n";
}

}  // namespace

// Fills lines greedily. first_column says how much of the first line the caller has already
// written; it is counted against the width but not printed.
std::string wrapped(const std::string& text, std::size_t indent, std::size_t first_column,
                    std::size_t width) {
  std::string out;
  bool first_paragraph = true;
  for (const std::string& paragraph : paragraphs_of(text)) {
    if (!first_paragraph) out += "\n\n" + std::string(indent, ' ');
    std::size_t column = first_paragraph ? first_column : indent;
    first_paragraph = false;
    std::istringstream words(paragraph);
    bool line_start = true;
    for (std::string word; words >> word;) {
      // With a width of 80 and column at 70, a word of 9 ends at 80 and stays, one of 10 moves
      // down. A word too long for any line is kept whole, since the test is skipped at a line
      // start.
      if (!line_start && column + 1 + word.size() > width) {
        out += "\n" + std::string(indent, ' ');
        column = indent;
        line_start = true;
      }
      if (!line_start) {
        out += ' ';
        ++column;
      }
      out += word;
      column += word.size();
      line_start = false;
    }
  }
  return out;
}

std::string HelpFormat::make_help(const CLI::App* app, std::string name,
                                  CLI::AppFormatMode mode) const {
  // CLI11 uses this mode for each command when it expands the help of all of them.
  if (mode == CLI::AppFormatMode::Sub) return make_expanded(app);
  return make_usage(app, name) + make_description(app) + make_positionals(app) +
         make_groups(app, mode) + make_subcommands(app, mode) + make_footer(app);
}

std::string HelpFormat::make_usage(const CLI::App* app, std::string name) const {
  if (app->get_parent() == nullptr) return root_usage_;
  // The required options, then the others, then the arguments; an option and its value
  // stay on one line (joined by a unit separator until the lines are made).
  constexpr char kJoin = '\x1f';
  std::string usage = "Usage: " + name;
  bool optional = false;
  for (const CLI::Option* option : app->get_options()) {
    if (option->get_positional()) continue;
    if (option->get_required()) {
      std::string label = option_label(option, false);
      std::replace(label.begin(), label.end(), ' ', kJoin);
      usage += " " + label;
    } else {
      optional = true;
    }
  }
  if (optional) usage += " [options]";
  for (const CLI::Option* option : app->get_options()) {
    if (option->get_positional()) usage += " " + make_option_usage(option);
  }
  // The indent of 7 is the length of "Usage: ", so later lines start under the program name.
  usage = wrapped(usage, 7, 0);
  // Must follow the wrapping: wrapped splits at white space, and until now "--format csv" had to
  // pass as one word of 12 characters.
  std::replace(usage.begin(), usage.end(), kJoin, ' ');
  return usage + "\n";
}

std::string HelpFormat::make_description(const CLI::App* app) const {
  const std::string description = app->get_description();
  return description.empty() ? "" : wrapped(description, 0, 0) + "\n";
}

std::string HelpFormat::make_footer(const CLI::App* app) const {
  const std::string footer = app->get_footer();
  return footer.empty() ? "" : "\n" + wrapped(footer, 0, 0) + "\n";
}

std::string HelpFormat::make_option(const CLI::Option* option, bool is_positional) const {
  // The exclusions are added before wrapping, so they flow on as part of the text.
  return two_columns(option_label(option, is_positional),
                     option->get_description() + exclusions(option));
}

std::string HelpFormat::make_subcommand(const CLI::App* command) const {
  return two_columns(command->get_name(), command->get_description());
}

}  // namespace gux::calc
