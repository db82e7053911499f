/*
 * Checks an appraisal's options before any work and finds a vehicle's own growth among them. The
 * check throws SectionsOptionError at the first broken rule, in the order job, vehicle growths,
 * alternatives, budget, so one error is reported at a time. Names of vehicles match without regard
 * to case in both the check and the lookup, so checked options hold at most one growth for a
 * vehicle.
 */
#include "network/appraisal_options.h"

#include <algorithm>
#include <cmath>

#include "platform/name_case.h"

namespace gux {

namespace {

void require(bool given, std::string_view option, OptionSpelling spelling) {
  if (!given) {
    throw SectionsOptionError("an appraisal needs " + option_name(option, spelling));
  }
}

}  // namespace

void check_appraisal_options(const AppraisalOptions& options, OptionSpelling spelling) {
  // The job's own rules, with the base as the baseline that a discount rate needs.
  SectionsOptions job = options.sections;
  job.baseline = true;
  require(job.discount_rate.has_value(), "discount-rate", spelling);
  require(job.years.has_value(), "years", spelling);
  check_sections_options(job, spelling);
  // Each vehicle's growth by the rule of the growth of every vehicle.
  for (auto at = options.vehicle_growth.begin(); at != options.vehicle_growth.end(); ++at) {
    const std::string& name = at->first;
    // Overwrites the copy's growth, so the caller's general growth stays as given.
    job.traffic_growth = at->second;
    check_sections_options(job, spelling);
    const auto same = [&](const auto& other) { return same_name_ignoring_case(other.first, name); };
    // Searches only the entries before this one, so an entry never matches itself: of "Car" and
    // "car" the second is refused.
    if (std::any_of(options.vehicle_growth.begin(), at, same)) {
      throw SectionsOptionError(option_name("traffic-growth", spelling) + ": " + name +
                                " is given twice");
    }
  }

  if (options.alternatives.empty()) {
    throw SectionsOptionError("an appraisal needs at least one " +
                              option_name("alternative", spelling));
  }
  for (size_t k = 0; k < options.alternatives.size(); ++k) {
    const std::string& name = options.alternatives[k];
    const std::string option = option_name("alternative", spelling);
    if (name.empty()) throw SectionsOptionError(option + ": an alternative needs a name");
    if (name == "base") {
      throw SectionsOptionError(option + ": base is the name of the base, not of an alternative");
    }
    // Exact comparison among the first k names, unlike the vehicles: "A" and "a" are two
    // alternatives.
    if (std::find(options.alternatives.begin(), options.alternatives.begin() + long(k), name) !=
        options.alternatives.begin() + long(k)) {
      std::string message = option;
      message += ": ";
      message += name;
      message += " is given twice";
      throw SectionsOptionError(message);
    }
  }

  // Infinity and NaN are refused too; a budget of 0 passes.
  if (options.budget && !(std::isfinite(*options.budget) && *options.budget >= 0)) {
    throw SectionsOptionError(option_name("budget", spelling) + " is 0 or more");
  }
  if (options.budget && !options.programme) {
    throw SectionsOptionError(option_name("budget", spelling) + " needs " +
                              option_name("programme", spelling));
  }
  if (options.programme && !options.budget) {
    throw SectionsOptionError(option_name("programme", spelling) + " needs " +
                              option_name("budget", spelling));
  }
}

std::optional<double> vehicle_growth_of(const AppraisalOptions& options, const std::string& name) {
  // Falls through to nullopt when nothing matches, which differs from a given growth of 0.
  for (const auto& [vehicle, growth] : options.vehicle_growth) {
    if (same_name_ignoring_case(vehicle, name)) return growth;
  }
  return std::nullopt;
}

}  // namespace gux
