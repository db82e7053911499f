// The output plan of an appraisal: one line a section and alternative, csv or JSON lines;
// its columns in order, each with the name scripts go by and where its value comes from.
// gux-calc writes the lines; Python builds its frames from the same columns.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "network/appraisal_options.h"
#include "network/appraisal_section.h"
#include "network/sections_csv.h"

namespace gux {

enum class AppraisalValue {
  kId,           // the section's id, as given
  kKeep,         // an attribute column of the base, as given
  kAlternative,  // the alternative's name
  kFigure,       // a figure of the alternative's increment over the base
  kBest,         // the section's best alternative, or base
  kError,        // why the alternative has no figures, or why a figure is empty
};

struct AppraisalPlanColumn {
  std::string name;  // "id", "npv", ...
  AppraisalValue value;
  double AppraisalFigures::*figure = nullptr;  // for kFigure
  int keep = -1;                               // for kKeep: the place in the row's kept cells
};

struct AppraisalPlan {
  SectionsFormat format = SectionsFormat::kCsv;
  std::vector<AppraisalPlanColumn> columns;
};

// id, the kept columns (as the base's header names them), alternative, the figures from
// pv_user_benefit to switch_capital, best and error.
AppraisalPlan plan_appraisal(const SectionColumns& base, const AppraisalOptions& options);

// The csv header line and its CR LF; empty for JSON lines, which name every value.
std::string appraisal_header(const AppraisalPlan& plan);

// Appends the lines of a section, one for each alternative, to `out`: the figures as the
// nearest float's shortest text, none where the alternative failed.
void append_appraisal_lines(const AppraisalPlan& plan, const SectionRow& row,
                            std::span<const std::string> alternatives,
                            const SectionAppraisal& appraisal, std::string& out);

// Appends the csv text of a figure: the float nearest `value`, in its shortest text without
// an exponent for money and rates of ordinary sizes (300000, not 3e+05); the double's
// shortest text for one beyond single precision (a sum of many lines); nothing for none.
void append_figure(std::string& out, double value);

// The name of the best alternative of `appraisal`, or "base".
const std::string& best_name(std::span<const std::string> alternatives,
                             const SectionAppraisal& appraisal);

}  // namespace gux
