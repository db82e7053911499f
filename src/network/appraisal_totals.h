// The network's totals of an appraisal, for each alternative: the user benefits of each
// year and the agency's increments summed exactly over the sections whose line did not
// fail (the same whatever the order or the split of the sections), the sections counted;
// the figures of the summed stream; and the documents of the summary and the programme.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "network/appraisal_programme.h"
#include "network/appraisal_section.h"
#include "network/exact_sum.h"

namespace gux {

struct AlternativeTotals {
  std::vector<ExactSum> benefit, operating, time;  // by year
  ExactSum capital, road_maintenance, residual;    // the increments over the base
  long sections_appraised = 0;
  long sections_failed = 0;  // left out of the sums

  void add(const AlternativeAppraisal& alternative);
  void add(const AlternativeTotals& other);
  // The figures of the summed stream.
  AppraisalFigures figures(double discount_rate) const;
};

class AppraisalTotals {
 public:
  AppraisalTotals(size_t alternatives = 0, int years = 0);
  explicit AppraisalTotals(std::vector<AlternativeTotals> alternatives)
      : alternatives_(std::move(alternatives)) {}
  void add_section(const SectionAppraisal& appraisal);
  void add(const AppraisalTotals& other);
  const std::vector<AlternativeTotals>& alternatives() const { return alternatives_; }

 private:
  std::vector<AlternativeTotals> alternatives_;
};

// The programme chosen within the budget, for the summary.
struct ProgrammeTotals {
  double budget = 0;
  const Programme* programme = nullptr;
};

// The csv summary: a line for each alternative (alternative, sections_appraised,
// sections_failed, the figures from pv_user_benefit to switch_capital, error) and, with a
// programme, a line `programme` with the sections it builds on, its capital and NPV and
// the budget.
std::string appraisal_summary_document(std::span<const std::string> alternatives,
                                       const AppraisalTotals& totals, double discount_rate,
                                       const ProgrammeTotals& programme);

// The csv programme: a line for each section (id, alternative or base, capital, npv), the
// sections in the base's order, `id_of(s)` the id of the s-th.
std::string programme_document(std::span<const std::string> alternatives,
                               const ProgrammeFrontiers& frontiers, const Programme& programme,
                               const std::function<const std::string&(size_t)>& id_of);

}  // namespace gux
