// The options of an appraisal, as every front end hands them over: the network job's own
// (format, kept columns, discount rate, years, the traffic growth of every vehicle) with
// their rules, and the appraisal's: the alternatives' names, each vehicle's traffic
// growth, the budget of the programme.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "network/sections_options.h"

namespace gux {

struct AppraisalOptions {
  // The job's options; the discount rate and the years are needed, and traffic_growth is
  // the growth of every vehicle that has none of its own.
  SectionsOptions sections;
  std::vector<std::string> alternatives;  // their names, in the order given
  // A vehicle's traffic growth (--traffic-growth NAME=G), by its short name.
  std::vector<std::pair<std::string, double>> vehicle_growth;
  std::optional<double> budget;  // the year-0 capital a programme may spend
  bool programme = false;        // the programme is wanted: it needs the budget

  double discount_rate() const { return sections.discount_rate.value_or(0); }
  int years() const { return sections.whole_years(); }
};

// A SectionsOptionError naming what is wrong: the job's rules (a rate or growth that is not
// a fraction, years that are not a whole number from 1 to 1000), a missing discount rate or
// years, no alternative, an alternative named base, with no name or twice, a vehicle's
// growth given twice, a budget that is negative or without a programme, or a programme
// without a budget.
void check_appraisal_options(const AppraisalOptions& options, OptionSpelling spelling);

// The traffic growth of the vehicle known as `name` (without regard to case) where one is
// given for it.
std::optional<double> vehicle_growth_of(const AppraisalOptions& options, const std::string& name);

}  // namespace gux
