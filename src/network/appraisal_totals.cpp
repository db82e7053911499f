/*
 * Collects section results into network totals for each alternative and writes them out as csv.
 * Partial totals can be built separately and merged, because both the yearly sums and the
 * increments are kept as ExactSum until the figures are asked for. The figures are then drawn from
 * the summed stream by the same function that serves a single section. The two documents at the
 * end print those figures and the choices of a programme.
 */
#include "network/appraisal_totals.h"

#include <charconv>
#include <cmath>

#include "core/number_format.h"
#include "network/appraisal_plan.h"

namespace gux {

namespace {

// The header and the programme line follow this order, and the value list in
// appraisal_summary_document must match it entry by entry; a change to one without the other puts
// figures under the wrong column.
constexpr const char* kFigureNames[] = {"pv_user_benefit",
                                        "pv_operating_saving",
                                        "pv_time_saving",
                                        "pv_maintenance_saving",
                                        "pv_residual",
                                        "pv_capital",
                                        "npv",
                                        "bcr",
                                        "npv_cost_ratio",
                                        "irr",
                                        "fyrr",
                                        "switch_benefits",
                                        "switch_capital"};

void add_all(std::vector<ExactSum>& sums, const std::vector<ExactSum>& other) {
  // Only grows, so a longer `sums` keeps its later years as they are.
  if (sums.size() < other.size()) sums.resize(other.size());
  for (size_t t = 0; t < other.size(); ++t) sums[t].add(other[t]);
}

}  // namespace

void AlternativeTotals::add(const AlternativeAppraisal& alternative) {
  // A failed alternative has no figures, so it is counted and nothing of it reaches the sums.
  if (alternative.failed()) {
    ++sections_failed;
    return;
  }
  ++sections_appraised;
  const BenefitStream& stream = alternative.benefits;
  const size_t years = size_t(stream.years());
  // The three vectors are sized together, so the length of `benefit` stands for all of them, here
  // and in figures().
  if (benefit.size() < years) {
    benefit.resize(years);
    operating.resize(years);
    time.resize(years);
  }
  for (int t = 1; t <= stream.years(); ++t) {
    benefit[size_t(t - 1)].add(stream.benefit(t));
    operating[size_t(t - 1)].add(stream.operating_saving(t));
    time[size_t(t - 1)].add(stream.time_saving(t));
  }
  capital.add(alternative.increment.capital);
  road_maintenance.add(alternative.increment.road_maintenance);
  residual.add(alternative.increment.residual);
}

void AlternativeTotals::add(const AlternativeTotals& other) {
  add_all(benefit, other.benefit);
  add_all(operating, other.operating);
  add_all(time, other.time);
  capital.add(other.capital);
  road_maintenance.add(other.road_maintenance);
  residual.add(other.residual);
  sections_appraised += other.sections_appraised;
  sections_failed += other.sections_failed;
}

// Ratios cannot be added across sections, so they are worked out anew from the totals. Two
// sections with benefits of 300 and 100 on capitals of 100 each give 400 / 200 = 2 for the
// network, before any maintenance or residual.
AppraisalFigures AlternativeTotals::figures(double discount_rate) const {
  BenefitStream stream(int(benefit.size()));
  for (size_t t = 0; t < benefit.size(); ++t) {
    stream.add(int(t) + 1, {.benefit = benefit[t].value(),
                            .operating_saving = operating[t].value(),
                            .time_saving = time[t].value()});
  }
  return appraise_stream(stream, {capital.value(), road_maintenance.value(), residual.value()},
                         discount_rate);
}

// Sizing the years at once keeps the full period even where no section is appraised; the stream is
// then all zeros. `years` must not be negative.
AppraisalTotals::AppraisalTotals(size_t alternatives, int years) : alternatives_(alternatives) {
  for (AlternativeTotals& totals : alternatives_) {
    totals.benefit.resize(size_t(years));
    totals.operating.resize(size_t(years));
    totals.time.resize(size_t(years));
  }
}

void AppraisalTotals::add_section(const SectionAppraisal& appraisal) {
  if (alternatives_.size() < appraisal.alternatives())
    alternatives_.resize(appraisal.alternatives());
  // Alternatives are matched by position, so sections must list them in the same order.
  for (size_t a = 0; a < appraisal.alternatives(); ++a) {
    alternatives_[a].add(appraisal.alternative(a));
  }
}

void AppraisalTotals::add(const AppraisalTotals& other) {
  if (alternatives_.size() < other.alternatives_.size()) {
    alternatives_.resize(other.alternatives_.size());
  }
  for (size_t a = 0; a < other.alternatives_.size(); ++a) {
    alternatives_[a].add(other.alternatives_[a]);
  }
}

std::string appraisal_summary_document(std::span<const std::string> alternatives,
                                       const AppraisalTotals& totals, double discount_rate,
                                       const ProgrammeTotals& programme) {
  std::string out = "\"alternative\",\"sections_appraised\",\"sections_failed\"";
  for (const char* name : kFigureNames) out += ",\"" + std::string(name) + "\"";
  out += ",\"error\"";
  if (programme.programme != nullptr) out += ",\"budget\"";
  out += "\r\n";
  for (size_t a = 0; a < alternatives.size(); ++a) {
    // `totals` needs an entry for each name in `alternatives`, since the index is not checked.
    const AlternativeTotals& sums = totals.alternatives()[a];
    const AppraisalFigures f = sums.figures(discount_rate);
    out += csv_string(alternatives[a]) + "," + std::to_string(sums.sections_appraised) + "," +
           std::to_string(sums.sections_failed);
    for (const double value :
         {f.pv_user_benefit, f.pv_operating_saving, f.pv_time_saving, f.pv_maintenance_saving,
          f.pv_residual, f.pv_capital, f.npv, f.bcr, f.npv_cost_ratio, f.irr, f.fyrr,
          f.switch_benefits, f.switch_capital}) {
      out += ',';
      append_figure(out, value);
    }
    out += ',';
    // The error column of an alternative's line tells why a ratio is missing; it is left empty
    // when all are given.
    if (!f.reasons.empty()) out += csv_string(f.reasons);
    // The budget belongs to the programme line, so the alternatives' lines leave that field empty
    // to keep the column count.
    if (programme.programme != nullptr) out += ',';
    out += "\r\n";
  }
  if (const Programme* chosen = programme.programme) {
    long built = 0;
    // A negative choice means the base is kept, so choices 0, -1 and 2 count as 2 sections built
    // on.
    for (const int choice : chosen->choice) built += choice >= 0;
    out += "\"programme\"," + std::to_string(built) + ",0";
    for (const char* name : kFigureNames) {
      out += ',';
      // A string_view makes the comparisons below test the text; two const char pointers would
      // compare addresses.
      const std::string_view column = name;
      if (column == "pv_capital") append_figure(out, chosen->capital);
      if (column == "npv") append_figure(out, chosen->npv);
    }
    // The first comma opens the empty error field, the second the budget.
    out += ",,";
    append_figure(out, programme.budget);
    out += "\r\n";
  }
  return out;
}

std::string programme_document(std::span<const std::string> alternatives,
                               const ProgrammeFrontiers& frontiers, const Programme& programme,
                               const std::function<const std::string&(size_t)>& id_of) {
  std::string out = "\"id\",\"alternative\",\"capital\",\"npv\"\r\n";
  for (size_t s = 0; s < programme.choice.size(); ++s) {
    const int choice = programme.choice[s];
    out += csv_string(id_of(s)) + ",";
    if (choice < 0) {
      // The base is the reference, so its increments of capital and npv are 0 by definition.
      out += "\"base\",0,0\r\n";
      continue;
    }
    out += csv_string(alternatives[size_t(choice)]);
    // The frontier holds points, not a table by alternative, so the chosen one is found by its
    // number. `programme` must therefore have been chosen from these same `frontiers`, with
    // sections in the same order.
    for (const ProgrammeFrontiers::Point& point : frontiers.frontier(s)) {
      if (point.alternative != choice) continue;
      out += ',';
      append_figure(out, point.capital);
      out += ',';
      append_figure(out, point.npv);
    }
    out += "\r\n";
  }
  return out;
}

}  // namespace gux
