/*
 * Checks the options of a sections job and throws SectionsOptionError at the first one refused,
 * changing none of them. Single values are checked first, then which options need which others,
 * and last the present value factor, whose computation relies on the earlier checks. The caller's
 * OptionSpelling is passed down to option_name, so that a message names an option as that caller
 * writes it.
 */
#include "network/sections_options.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <limits>
#include <numeric>

#include "core/vectors.h"
#include "network/sections_csv.h"
#include "network/sections_plan.h"

namespace gux {

namespace {

// The refusal of years spells this limit out in its text, so the two change together.
constexpr int kMostYears = 1000;

// A rate or a growth: a fraction a year, so that 8 (meaning 8 %) is refused.
void check_fraction(const std::optional<double>& value, std::string_view option,
                    const char* example, OptionSpelling spelling) {
  // An option not given is always accepted here; check_needs deals with absence.
  if (!value) return;
  if (!is_fraction(*value)) {
    throw SectionsOptionError(option_name(option, spelling) + " is a fraction: " + example);
  }
}

// Works in one direction only: a pair that must come together needs two calls, one each way.
void check_needs(bool given, std::string_view option, bool needed, std::string_view other,
                 OptionSpelling spelling) {
  if (given && !needed) {
    throw SectionsOptionError(option_name(option, spelling) + " needs " +
                              option_name(other, spelling));
  }
}

}  // namespace

std::vector<int> default_section_results() {
  // Thirteen numbers counted up from 12, so 12 to 24.
  std::vector<int> results(13);
  std::iota(results.begin(), results.end(), 12);
  return results;
}

bool is_fraction(double value) {
  // Both ends are excluded and NaN fails the comparisons: 0.08 and -0.5 pass, 1 and 8 do not.
  return value > -1 && value < 1;
}

// Takes the hyphenated name: discount-rate becomes --discount-rate on the command line and
// discount_rate otherwise.
std::string option_name(std::string_view option, OptionSpelling spelling) {
  std::string name(option);
  if (spelling == OptionSpelling::kCommandLine) return "--" + name;
  for (char& c : name) {
    if (c == '-') c = '_';
  }
  return name;
}

void check_sections_options(const SectionsOptions& options, OptionSpelling spelling) {
  // Each number is compared with those before it, so in 12, 15, 12 the third is the one reported.
  for (size_t k = 0; k < options.results.size(); ++k) {
    const int i = options.results[k];
    if (i < 1 || i > kResultCount) {
      throw SectionsOptionError(option_name("results", spelling) + ": '" + std::to_string(i) +
                                "' is not a result number from 1 to 72");
    }
    // A second column of one name: a json line would carry its key twice.
    if (std::find(options.results.begin(), options.results.begin() + std::ptrdiff_t(k), i) !=
        options.results.begin() + std::ptrdiff_t(k)) {
      throw SectionsOptionError(option_name("results", spelling) + ": '" + std::to_string(i) +
                                "' is given twice; each result is written once");
    }
  }
  for (const std::string& name : options.keep) {
    // parse_sections_header tries kept names first, so one of these would hide the column from the
    // job.
    if (is_job_column(name)) {
      throw SectionsOptionError(option_name("keep", spelling) + ": " + name +
                                " is a column the job reads; keep names attribute columns");
    }
  }
  check_fraction(options.discount_rate, "discount-rate", "0.08 for 8 %", spelling);
  check_fraction(options.traffic_growth, "traffic-growth", "0.02 for 2 %", spelling);
  if (options.years) {
    const double years = *options.years;
    // The range test is negated so that NaN is refused as well; 2.5 is in range but differs from
    // its floor, 2.
    if (!(years >= 1 && years <= kMostYears) || years != std::floor(years)) {
      throw SectionsOptionError(option_name("years", spelling) +
                                " must be a whole number of years from 1 to 1000");
    }
  }
  // Together these calls make discount-rate and years come as a pair, let traffic-growth appear
  // only with them, and require a baseline for the rate.
  check_needs(options.discount_rate.has_value(), "discount-rate", options.years.has_value(),
              "years", spelling);
  check_needs(options.years.has_value(), "years", options.discount_rate.has_value(),
              "discount-rate", spelling);
  check_needs(options.traffic_growth.has_value(), "traffic-growth",
              options.discount_rate.has_value(), "discount-rate", spelling);
  check_needs(options.discount_rate.has_value(), "discount-rate", options.baseline, "baseline",
              spelling);
  if (options.present_value()) {
    // Traffic that grows faster than money is discounted, over centuries.
    const double factor = present_value_factor(*options.discount_rate, options.whole_years(),
                                               options.traffic_growth.value_or(0));
    // Written as a negated test so that a NaN factor is refused along with one too large for a
    // float.
    if (!(factor <= double(std::numeric_limits<float>::max()))) {
      char text[32];
      // Two significant digits keep the message short, as in 1.2e+45; std::to_string would write
      // out all 46 digits before the point.
      std::snprintf(text, sizeof text, "%.2g", factor);
      throw SectionsOptionError(option_name("traffic-growth", spelling) + " above " +
                                option_name("discount-rate", spelling) + " over " +
                                std::to_string(options.whole_years()) +
                                " years makes a saving of 1 a year worth " + text +
                                " today: every present value would be beyond single precision");
    }
  }
}

void check_jobs(int jobs, OptionSpelling spelling) {
  // Only the Python spelling accepts 0, and the message mentions it only there.
  const int least = spelling == OptionSpelling::kPython ? 0 : 1;
  if (jobs < least || jobs > kMostJobs) {
    throw SectionsOptionError(option_name("jobs", spelling) + " must be from 1 to " +
                              std::to_string(kMostJobs) +
                              (least == 0 ? ", or 0 for every core" : ""));
  }
}

double option_number(std::string_view option, const std::string& text) {
  double value = 0;
  // The whole text must be a number: 8% stops early and is refused, as are a leading blank or
  // plus. from_chars does read inf and nan, which the isfinite test turns away.
  const auto [last, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || last != text.data() + text.size() ||
      !std::isfinite(value)) {
    throw SectionsOptionError(option_name(option, OptionSpelling::kCommandLine) + ": '" + text +
                              "' is not a number");
  }
  return value;
}

}  // namespace gux
