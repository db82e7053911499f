// The cash flows of an appraisal, for an audit in a spreadsheet: for each section and
// alternative, year 0 with the capital, then each year's line for each vehicle (roughness,
// traffic, trip costs and benefits in both states) and one for all vehicles with the
// agency's part and the net benefit, so that every figure of the appraisal can be summed
// and discounted again by hand. gux-calc writes the lines; Python builds its frame from the
// same columns and lines.
#pragma once

#include <array>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "network/appraisal_plan.h"
#include "network/appraisal_section.h"
#include "network/sections_csv.h"

namespace gux {

enum class CashFlowValue {
  kId,           // the section's id, as given
  kKeep,         // an attribute column of the base, as given
  kAlternative,  // the alternative's name
  kYear,         // 0 to N; none on a failed alternative's line
  kVehicle,      // the vehicle's name, or "all"
  kStream,       // a number of the line's streams
  kError,        // why the alternative has no cash flows
};

struct CashFlowColumn {
  std::string name;
  CashFlowValue value;
  int place = -1;  // kKeep: in the row's kept cells; kStream: in CashFlowLine::streams
};

// id, the kept columns, alternative, year, vehicle, the streams from iri_base to
// net_benefit, error.
std::vector<CashFlowColumn> cash_flow_columns(const AppraisalPlan& plan);

constexpr size_t kCashFlowStreams = 13;

// One line of a section's cash flows.
struct CashFlowLine {
  size_t alternative = 0;
  long vehicle = -1;                               // the vehicle's place, -1 for all vehicles
  int year = -1;                                   // -1 on a failed alternative's line
  std::array<double, kCashFlowStreams> streams{};  // NaN where a value does not apply
  const std::string* error = nullptr;              // a failed alternative's
};

// The text of a line's vehicle column: the name of vehicle `vehicle`, or "all" for -1.
const std::string& cash_flow_vehicle(std::span<const std::string> vehicles, long vehicle);

// Calls `line` for each line of a section's cash flows, in order; an alternative that
// failed has one line, with its error.
void for_each_cash_flow(const SectionAppraisal& appraisal, size_t vehicles,
                        const std::function<void(const CashFlowLine&)>& line);

// The csv header line and its CR LF; empty for JSON lines.
std::string cash_flows_header(const AppraisalPlan& plan);

// Appends the cash flows of a section to `out`.
void append_cash_flows(const AppraisalPlan& plan, const SectionRow& row,
                       std::span<const std::string> alternatives,
                       std::span<const std::string> vehicles, const SectionAppraisal& appraisal,
                       std::string& out);

}  // namespace gux
