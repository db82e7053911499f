// The command line of gux-calc: output format, language code and the data file.
#pragma once

#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace gux::calc {

enum class OutputFormat { kText, kCsv, kJson };

struct CalcOptions {
  OutputFormat format = OutputFormat::kText;
  std::optional<std::string> language;  // the code of --lang, when given
  std::string file;                     // "-" stands for standard input
  bool help = false;
  bool version = false;
};

// A command line that names no file, more than one, or an unknown option or format.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Parses the words after the program name. --help and --version win over anything after them.
CalcOptions parse_calc_options(std::span<const std::string> args);

// The usage text, ending with a line end.
std::string_view calc_usage();

}  // namespace gux::calc
