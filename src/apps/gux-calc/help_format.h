// The help of gux-calc and of each command, within 80 columns: the usage first, as the
// usage error shows it, the required options in it; each option's text wrapped beside
// it, with the options it may not be given with; the exit statuses in the program's help
// only.
#pragma once

#include <string>

#include <CLI/CLI.hpp>

namespace gux::calc {

inline constexpr std::size_t kHelpWidth = 80;

class HelpFormat : public CLI::Formatter {
 public:
  // The program's own usage (the app without a parent), line ends included.
  explicit HelpFormat(std::string root_usage) : root_usage_(std::move(root_usage)) {}

  std::string make_help(const CLI::App* app, std::string name,
                        CLI::AppFormatMode mode) const override;
  std::string make_usage(const CLI::App* app, std::string name) const override;
  std::string make_description(const CLI::App* app) const override;
  std::string make_footer(const CLI::App* app) const override;
  std::string make_option(const CLI::Option* option, bool is_positional) const override;
  std::string make_subcommand(const CLI::App* command) const override;

 private:
  std::string root_usage_;
};

// `text` with its line ends taken as blanks, wrapped at `width` columns, every line after
// the first indented by `indent` blanks; a blank line (two line ends) stays a paragraph
// break.
std::string wrapped(const std::string& text, std::size_t indent, std::size_t first_column,
                    std::size_t width = kHelpWidth);

}  // namespace gux::calc
