// The cash flows of an appraisal, for an audit in a spreadsheet: for each section and
// alternative, year 0 with the capital, then each year's line for each vehicle (roughness,
// traffic, trip costs and benefits in both states) and one for all vehicles with the
// agency's part and the net benefit, so that every figure of the appraisal can be summed
// and discounted again by hand.
#pragma once

#include <span>
#include <string>

#include "network/appraisal_plan.h"
#include "network/appraisal_section.h"
#include "network/sections_csv.h"

namespace gux {

// The csv header line and its CR LF (id, the kept columns, alternative, year, vehicle, the
// streams, error); empty for JSON lines.
std::string cash_flows_header(const AppraisalPlan& plan);

// Appends the cash flows of a section to `out`; an alternative that failed has one line,
// with its error.
void append_cash_flows(const AppraisalPlan& plan, const SectionRow& row,
                       std::span<const std::string> alternatives,
                       std::span<const std::string> vehicles, const SectionAppraisal& appraisal,
                       std::string& out);

}  // namespace gux
