/*
 * Turns one section's appraisal into csv or JSON lines. for_each_cash_flow walks the alternatives
 * and their years and hands each line to a callback; append_cash_flows is such a callback's owner
 * and formats the lines as text. Header and lines both take their columns from cash_flow_columns,
 * so csv names and cells stay in step as long as both get the same plan. A line carries indices
 * and a pointer rather than names, and the text is looked up only when it is written.
 */
#include "network/appraisal_cash_flows.h"

#include <cmath>
#include <vector>

#include "core/json_writer.h"
#include "core/number_format.h"

namespace gux {

namespace {

// Each enumerator is an index into CashFlowLine::streams and into kStreamNames, so the two lists
// must keep the same order. kNetBenefit is 12, the last of the kCashFlowStreams (13) places.
enum Stream : size_t {
  kIriBase,
  kIriAlternative,
  kTrafficBase,
  kTrafficAlternative,
  kTripCostBase,
  kTripCostAlternative,
  kUserBenefit,
  kVocSaving,
  kTimeSaving,
  kMaintenanceSaving,
  kResidual,
  kCapital,
  kNetBenefit,
};

// A name left out here would still compile and leave a null pointer at the end of the array, which
// cash_flow_columns would then turn into a std::string.
constexpr const char* kStreamNames[kCashFlowStreams] = {
    "iri_base",       "iri_alternative",       "traffic_base", "traffic_alternative",
    "trip_cost_base", "trip_cost_alternative", "user_benefit", "operating_saving",
    "time_saving",    "maintenance_saving",    "residual",     "capital",
    "net_benefit",
};

// A string object rather than a literal, because cash_flow_vehicle returns a reference to it.
const std::string kAll = "all";

// The NaN fill replaces the zeros a new line starts with, so a stream that is never set can be
// told from one that is truly 0.
CashFlowLine empty_line(size_t alternative, long vehicle, int year) {
  CashFlowLine line;
  line.alternative = alternative;
  line.vehicle = vehicle;
  line.year = year;
  line.streams.fill(NAN);
  return line;
}

}  // namespace

// Kept columns follow the plan's order, and each carries its place in the row's kept cells; a
// stream column carries its enumerator's index instead.
std::vector<CashFlowColumn> cash_flow_columns(const AppraisalPlan& plan) {
  std::vector<CashFlowColumn> columns{{"id", CashFlowValue::kId}};
  for (const AppraisalPlanColumn& column : plan.columns) {
    if (column.value == AppraisalValue::kKeep) {
      columns.push_back({column.name, CashFlowValue::kKeep, column.keep});
    }
  }
  columns.push_back({"alternative", CashFlowValue::kAlternative});
  columns.push_back({"year", CashFlowValue::kYear});
  columns.push_back({"vehicle", CashFlowValue::kVehicle});
  for (size_t s = 0; s < kCashFlowStreams; ++s) {
    columns.push_back({kStreamNames[s], CashFlowValue::kStream, int(s)});
  }
  columns.push_back({"error", CashFlowValue::kError});
  return columns;
}

const std::string& cash_flow_vehicle(std::span<const std::string> vehicles, long vehicle) {
  return vehicle < 0 ? kAll : vehicles[size_t(vehicle)];
}

// With 3 vehicles and 20 years, an alternative that succeeded gives 1 + 20 * (3 + 1) = 81 lines.
// Each line is a local of the loop and its error points into `appraisal`, so a callback that keeps
// lines must copy them and not outlive the appraisal.
void for_each_cash_flow(const SectionAppraisal& appraisal, size_t vehicles,
                        const std::function<void(const CashFlowLine&)>& line) {
  const int years = appraisal.years();
  std::vector<double> net;
  for (size_t a = 0; a < appraisal.alternatives(); ++a) {
    const AlternativeAppraisal& alternative = appraisal.alternative(a);
    if (alternative.failed()) {
      CashFlowLine failed = empty_line(a, -1, -1);
      failed.error = &alternative.error;
      line(failed);
      continue;
    }
    // `net` is indexed by year, 0 to `years`, and is filled anew for each alternative before any
    // of its lines are made.
    net_benefits(alternative.benefits, alternative.increment, net);
    CashFlowLine start = empty_line(a, -1, 0);
    start.streams[kCapital] = alternative.increment.capital;
    start.streams[kNetBenefit] = net[0];
    line(start);
    for (int t = 1; t <= years; ++t) {
      for (size_t v = 0; v < vehicles; ++v) {
        const VehicleYear& flow = appraisal.flow(a, v, t);
        CashFlowLine own = empty_line(a, long(v), t);
        own.streams[kIriBase] = appraisal.roughness(0, v, t);
        // Roughness and traffic are kept by state, with the base as state 0, so alternative `a` is
        // state a + 1; flow() and alternative() take `a` itself.
        own.streams[kIriAlternative] = appraisal.roughness(a + 1, v, t);
        own.streams[kTrafficBase] = appraisal.traffic(0, v, t);
        own.streams[kTrafficAlternative] = appraisal.traffic(a + 1, v, t);
        own.streams[kTripCostBase] = flow.trip_cost_base;
        own.streams[kTripCostAlternative] = flow.trip_cost_alternative;
        own.streams[kUserBenefit] = flow.benefit;
        own.streams[kVocSaving] = flow.operating_saving;
        own.streams[kTimeSaving] = flow.time_saving;
        line(own);
      }
      // The line for all vehicles leaves roughness, traffic and trip costs at NaN, as those are
      // given by vehicle.
      CashFlowLine all = empty_line(a, -1, t);
      all.streams[kUserBenefit] = alternative.benefits.benefit(t);
      all.streams[kVocSaving] = alternative.benefits.operating_saving(t);
      all.streams[kTimeSaving] = alternative.benefits.time_saving(t);
      // The increment is a cost and the stream a saving: 500 more a year on maintenance shows as
      // -500.
      all.streams[kMaintenanceSaving] = -alternative.increment.road_maintenance;
      if (t == years) all.streams[kResidual] = alternative.increment.residual;
      all.streams[kNetBenefit] = net[size_t(t)];
      line(all);
    }
  }
}

std::string cash_flows_header(const AppraisalPlan& plan) {
  // JSON lines need no header because each object repeats its keys.
  if (plan.format == SectionsFormat::kJsonLines) return {};
  std::string out;
  for (const CashFlowColumn& column : cash_flow_columns(plan)) {
    if (!out.empty()) out += ',';
    out += csv_string(column.name);
  }
  return out + "\r\n";
}

void append_cash_flows(const AppraisalPlan& plan, const SectionRow& row,
                       std::span<const std::string> alternatives,
                       std::span<const std::string> vehicles, const SectionAppraisal& appraisal,
                       std::string& out) {
  const std::vector<CashFlowColumn> columns = cash_flow_columns(plan);
  const bool json = plan.format == SectionsFormat::kJsonLines;
  for_each_cash_flow(appraisal, vehicles.size(), [&](const CashFlowLine& line) {
    // Gives a pointer to avoid copying names for each line; null means a year, a stream, or an
    // error column on a line without an error.
    const auto text = [&](const CashFlowColumn& column) -> const std::string* {
      switch (column.value) {
        case CashFlowValue::kId:
          return &row.id;
        case CashFlowValue::kKeep:
          return &row.kept[size_t(column.place)];
        case CashFlowValue::kAlternative:
          return &alternatives[line.alternative];
        case CashFlowValue::kVehicle:
          return &cash_flow_vehicle(vehicles, line.vehicle);
        case CashFlowValue::kError:
          return line.error;
        case CashFlowValue::kYear:
        case CashFlowValue::kStream:
          break;
      }
      return nullptr;
    };
    if (json) {
      JsonWriter writer(out);
      writer.begin_object();
      for (const CashFlowColumn& column : columns) {
        writer.key(column.name);
        if (column.value == CashFlowValue::kYear) {
          if (line.year >= 0) {
            writer.integer(line.year);
          } else {
            writer.null();
          }
        } else if (column.value == CashFlowValue::kStream) {
          // The value is narrowed to float here; the csv branch passes it on without this cast.
          writer.number(float(line.streams[size_t(column.place)]));
        } else if (const std::string* value = text(column)) {
          writer.utf8_string(*value);
        } else {
          writer.null();
        }
      }
      writer.end_object().end_line();
      // Leaves only the callback for this line; the walk goes on with the next.
      return;
    }
    bool first = true;
    for (const CashFlowColumn& column : columns) {
      if (!first) out += ',';
      first = false;
      if (column.value == CashFlowValue::kYear) {
        // The comma is already written, so a failed alternative's missing year leaves an empty
        // cell and later cells stay under their names.
        if (line.year >= 0) out += std::to_string(line.year);
      } else if (column.value == CashFlowValue::kStream) {
        append_figure(out, line.streams[size_t(column.place)]);
      } else if (const std::string* value = text(column)) {
        out += csv_string(*value);
      }
    }
    out += "\r\n";
  });
}

}  // namespace gux
