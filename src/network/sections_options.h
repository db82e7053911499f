// The options of a network job, as every front end hands them over: typed, and checked
// once here, with messages that name the option as the front end spells it.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace gux {

enum class SectionsFormat { kCsv, kJsonLines };

// How the front end spells its options: `--discount-rate` on the command line,
// `discount_rate` in Python.
enum class OptionSpelling { kCommandLine, kPython };

// The results written when none are asked for: the speed R(12), the total R(13) and its
// components R(14) to R(24).
std::vector<int> default_section_results();

struct SectionsOptions {
  std::vector<int> results = default_section_results();  // the result indices, in order
  SectionsFormat format = SectionsFormat::kCsv;
  bool baseline = false;  // the sections are matched to a baseline's by id
  // The present value of the saving: all three, or none.
  std::optional<double> discount_rate;   // a fraction a year, real
  std::optional<double> years;           // a whole number, 1 to 1000
  std::optional<double> traffic_growth;  // a fraction a year
  bool totals = false;                   // the network's totals are wanted
  std::vector<std::string> keep;         // attribute columns copied to every line after the id
  bool strict = false;                   // refuse traffic columns of vehicles not costed
  bool labels = false;  // csv headings with the results' labels instead of their names

  bool present_value() const { return discount_rate.has_value(); }
  int whole_years() const { return years ? int(*years) : 0; }
};

// An option the job refuses: a usage error on the command line, a ValueError in Python.
class SectionsOptionError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// A rate or a growth a year as the job takes it: a fraction above -1 and below 1, so that 8
// (meaning 8 %) is refused.
bool is_fraction(double value);

// The name of an option in `spelling`: "discount-rate" is `--discount-rate` or
// `discount_rate`.
std::string option_name(std::string_view option, OptionSpelling spelling);

// A SectionsOptionError naming what is wrong with `options`: a kept column that the job
// reads itself, a result number outside 1 to 72 or given twice, a rate or growth that is not a
// fraction (below 1, above -1), years that are not a whole number from 1 to 1000, an option without
// the ones it needs, or a traffic growth so far above the discount rate that every present value is
// beyond single precision.
void check_sections_options(const SectionsOptions& options, OptionSpelling spelling);

// The most threads a job takes.
inline constexpr int kMostJobs = 1024;

// A SectionsOptionError when `jobs` is not a number of threads from 1 to kMostJobs, or 0
// for every core where the front end takes it (Python).
void check_jobs(int jobs, OptionSpelling spelling);

// A number as the command line gives it ("0.08", "20"); a SectionsOptionError naming
// `option` when the text is not one. The value's own rule is check_sections_options'.
double option_number(std::string_view option, const std::string& text);

}  // namespace gux
