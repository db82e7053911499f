// The help of gux-calc and of each command: the usage first, as the usage error shows it.
#pragma once

#include <string>

#include <CLI/CLI.hpp>

namespace gux::calc {

// CLI11's help with the usage lines before the description; the program's own usage
// (the app without a parent) is `root_usage`, lines ends included.
class HelpFormat : public CLI::Formatter {
 public:
  explicit HelpFormat(std::string root_usage) : root_usage_(std::move(root_usage)) {}

  std::string make_help(const CLI::App* app, std::string name,
                        CLI::AppFormatMode mode) const override;
  std::string make_usage(const CLI::App* app, std::string name) const override;

 private:
  std::string root_usage_;
};

}  // namespace gux::calc
