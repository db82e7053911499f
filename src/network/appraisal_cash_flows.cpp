#include "network/appraisal_cash_flows.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "core/json_writer.h"
#include "core/number_format.h"

namespace gux {

namespace {

// One line of the cash flows; NaN where a value does not apply.
struct FlowLine {
  double year = NAN;
  double iri_base = NAN, iri_alternative = NAN;
  double traffic_base = NAN, traffic_alternative = NAN;
  double trip_cost_base = NAN, trip_cost_alternative = NAN;
  double user_benefit = NAN, voc_saving = NAN, time_saving = NAN;
  double maintenance_saving = NAN, residual = NAN, capital = NAN, net_benefit = NAN;
};

struct FlowColumn {
  const char* name;
  double FlowLine::*value;
};
constexpr FlowColumn kStreams[] = {
    {"iri_base", &FlowLine::iri_base},
    {"iri_alternative", &FlowLine::iri_alternative},
    {"traffic_base", &FlowLine::traffic_base},
    {"traffic_alternative", &FlowLine::traffic_alternative},
    {"trip_cost_base", &FlowLine::trip_cost_base},
    {"trip_cost_alternative", &FlowLine::trip_cost_alternative},
    {"user_benefit", &FlowLine::user_benefit},
    {"voc_saving", &FlowLine::voc_saving},
    {"time_saving", &FlowLine::time_saving},
    {"maintenance_saving", &FlowLine::maintenance_saving},
    {"residual", &FlowLine::residual},
    {"capital", &FlowLine::capital},
    {"net_benefit", &FlowLine::net_benefit},
};

const std::string kAll = "all";

// The line's leading texts and then its streams.
void append_line(const AppraisalPlan& plan, const SectionRow& row, const std::string& alternative,
                 const std::string& vehicle, const FlowLine& line, const std::string& error,
                 std::string& out) {
  if (plan.format == SectionsFormat::kJsonLines) {
    JsonWriter json(out);
    json.begin_object();
    json.key("id").utf8_string(row.id);
    for (const AppraisalPlanColumn& column : plan.columns) {
      if (column.value == AppraisalValue::kKeep) {
        json.key(column.name).utf8_string(row.kept[size_t(column.keep)]);
      }
    }
    json.key("alternative").utf8_string(alternative);
    json.key("year");
    if (std::isfinite(line.year)) {
      json.integer((long long)line.year);
    } else {
      json.null();
    }
    json.key("vehicle").utf8_string(vehicle);
    for (const FlowColumn& column : kStreams)
      json.key(column.name).number(float(line.*column.value));
    json.key("error");
    if (error.empty()) {
      json.null();
    } else {
      json.utf8_string(error);
    }
    json.end_object().end_line();
    return;
  }
  out += csv_string(row.id);
  for (const AppraisalPlanColumn& column : plan.columns) {
    if (column.value == AppraisalValue::kKeep)
      out += "," + csv_string(row.kept[size_t(column.keep)]);
  }
  out += "," + csv_string(alternative) + ",";
  if (std::isfinite(line.year)) out += std::to_string((long long)line.year);
  out += "," + csv_string(vehicle);
  for (const FlowColumn& column : kStreams) {
    out += ',';
    append_figure(out, line.*column.value);
  }
  out += ',';
  if (!error.empty()) out += csv_string(error);
  out += "\r\n";
}

}  // namespace

std::string cash_flows_header(const AppraisalPlan& plan) {
  if (plan.format == SectionsFormat::kJsonLines) return {};
  std::string out = csv_string("id");
  for (const AppraisalPlanColumn& column : plan.columns) {
    if (column.value == AppraisalValue::kKeep) out += "," + csv_string(column.name);
  }
  out += "," + csv_string("alternative") + "," + csv_string("year") + "," + csv_string("vehicle");
  for (const FlowColumn& column : kStreams) out += "," + csv_string(column.name);
  out += "," + csv_string("error") + "\r\n";
  return out;
}

void append_cash_flows(const AppraisalPlan& plan, const SectionRow& row,
                       std::span<const std::string> alternatives,
                       std::span<const std::string> vehicles, const SectionAppraisal& appraisal,
                       std::string& out) {
  const int years = appraisal.years();
  std::vector<double> net;
  for (size_t a = 0; a < appraisal.alternatives(); ++a) {
    const AlternativeAppraisal& alternative = appraisal.alternative(a);
    if (alternative.failed()) {
      append_line(plan, row, alternatives[a], kAll, FlowLine{}, alternative.error, out);
      continue;
    }
    net_benefits(alternative.benefits, alternative.increment, net);
    FlowLine start;
    start.year = 0;
    start.capital = alternative.increment.capital;
    start.net_benefit = net[0];
    append_line(plan, row, alternatives[a], kAll, start, {}, out);
    for (int t = 1; t <= years; ++t) {
      for (size_t v = 0; v < vehicles.size(); ++v) {
        const VehicleYear& flow = appraisal.flow(a, v, t);
        FlowLine line;
        line.year = t;
        line.iri_base = appraisal.roughness(0, v, t);
        line.iri_alternative = appraisal.roughness(a + 1, v, t);
        line.traffic_base = appraisal.traffic(0, v, t);
        line.traffic_alternative = appraisal.traffic(a + 1, v, t);
        line.trip_cost_base = flow.trip_cost_base;
        line.trip_cost_alternative = flow.trip_cost_alternative;
        line.user_benefit = flow.benefit;
        line.voc_saving = flow.operating_saving;
        line.time_saving = flow.time_saving;
        append_line(plan, row, alternatives[a], vehicles[v], line, {}, out);
      }
      FlowLine all;
      all.year = t;
      all.user_benefit = alternative.benefits.benefit(t);
      all.voc_saving = alternative.benefits.operating_saving(t);
      all.time_saving = alternative.benefits.time_saving(t);
      all.maintenance_saving = -alternative.increment.road_maintenance;
      if (t == years) all.residual = alternative.increment.residual;
      all.net_benefit = net[size_t(t)];
      append_line(plan, row, alternatives[a], kAll, all, {}, out);
    }
  }
}

}  // namespace gux
