// The appraisal of one section after another on one thread: three vehicles, 20 years, the
// base and two alternatives with roughness progression in every state, so that every year
// needs a run of its own. Beside it the same model runs alone, on the same inputs: the
// ratio of the two is what the appraisal's bookkeeping costs. And the whole job of gux-calc
// appraise on files in memory, 100 000 sections of the same kind, on one thread and on every
// core, with the process's CPU time beside the wall time.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/data_set.h"
#include "core/defaults_table.h"
#include "network/appraisal_model_runs.h"
#include "network/appraisal_run.h"
#include "network/appraisal_section.h"

namespace {

constexpr int kYears = 20;
constexpr int kSections = 200;
const std::vector<std::string> kVehicles = {"car", "bus", "truck"};

gux::DataSet vehicle(int vehicle_class) {
  gux::DataSet data;
  data.v(3) = 1;
  gux::collect_defaults(data, vehicle_class);
  const std::pair<int, float> inputs[] = {{4, 4},     {7, 50},    {10, 500},  {52, 60000},
                                          {53, 1500}, {55, 10},   {57, 2e5f}, {63, 40000},
                                          {64, .8f},  {65, 3.5f}, {66, 150},  {67, 6},
                                          {69, 9},    {70, .4f},  {71, 12},   {72, .015f}};
  for (const auto& [i, value] : inputs) data.v(i) = value;
  return data;
}

// Section k's base, overlay and reconstruction.
std::vector<gux::AppraisalState> section_states(int k) {
  const std::vector<gux::DataSet> vehicles = {vehicle(2), vehicle(6), vehicle(8)};
  std::vector<gux::AppraisalState> states(3);
  const float first_year[] = {float(4 + k % 5), 2.5f, 2};
  const double growth[] = {0.08, 0.06, 0.04};
  for (size_t s = 0; s < states.size(); ++s) {
    gux::AppraisalState& state = states[s];
    state.vehicles = vehicles;
    for (gux::DataSet& data : state.vehicles) {
      data.v(4) = first_year[s];
      data.v(5) = float(k % 7);
      data.v(8) = float((k * 37) % 300);
    }
    state.length = 1 + k % 4;
    state.traffic = {2000, 150, 400};
    state.growth = {0.04, 0.02, 0.03};
    state.progression = {growth[s], 0.05};
    state.agency = {s == 0 ? 0 : 1e5 * double(s), 5000, s == 2 ? 2e4 : 0};
  }
  return states;
}

const std::vector<std::vector<gux::AppraisalState>>& sections() {
  static const std::vector<std::vector<gux::AppraisalState>> all = [] {
    std::vector<std::vector<gux::AppraisalState>> out;
    for (int k = 0; k < kSections; ++k) out.push_back(section_states(k));
    return out;
  }();
  return all;
}

void BM_AppraisalOfSections(benchmark::State& state) {
  gux::SectionAppraisal appraisal;
  double npv = 0;
  for (auto _ : state) {
    for (const std::vector<gux::AppraisalState>& states : sections()) {
      appraisal.appraise(states, kVehicles, {.discount_rate = 0.12, .years = kYears});
      npv += appraisal.alternative(0).figures.npv;
    }
  }
  benchmark::DoNotOptimize(npv);
  state.SetItemsProcessed(state.iterations() * kSections);
}
BENCHMARK(BM_AppraisalOfSections)->Unit(benchmark::kMillisecond);

// The runs the appraisal makes, on the inputs it makes them on, and nothing else.
void BM_AppraisalModelRunsAlone(benchmark::State& state) {
  std::vector<gux::InputVector> inputs;
  for (const std::vector<gux::AppraisalState>& states : sections()) {
    for (const gux::AppraisalState& s : states) {
      for (const gux::DataSet& data : s.vehicles) {
        std::vector<float> roughness;
        gux::roughness_by_year(data.v(4), s.progression, kYears, roughness);
        for (const float iri : roughness) {
          inputs.push_back(data.v);
          inputs.back()(4) = iri;
        }
      }
    }
  }
  std::vector<gux::ResultVector> results(inputs.size());
  std::vector<int> failures(inputs.size());
  for (auto _ : state) {
    gux::run_appraisal_models(inputs, results, failures);
    benchmark::DoNotOptimize(results.data());
  }
  state.SetItemsProcessed(state.iterations() * kSections);
}
BENCHMARK(BM_AppraisalModelRunsAlone)->Unit(benchmark::kMillisecond);

constexpr int kNetworkSections = 100000;

// A base and two alternatives of kNetworkSections sections, with progression everywhere.
struct NetworkFiles {
  std::string base, overlay, reconstruct;
};

const NetworkFiles& network_files() {
  static const NetworkFiles files = [] {
    NetworkFiles out;
    out.base = "id,length,aadt.car,aadt.bus,aadt.truck,V4,V5,V8,road_maintenance,iri_growth\n";
    out.overlay = "id,V4,capital,road_maintenance,iri_growth,iri_increase\n";
    out.reconstruct = "id,V4,capital,residual,iri_growth,iri_increase\n";
    for (int k = 0; k < kNetworkSections; ++k) {
      const std::string id = "S" + std::to_string(k);
      out.base += id + "," + std::to_string(1 + k % 4) + ",2000,150,400," +
                  std::to_string(4 + k % 5) + "," + std::to_string(k % 7) + "," +
                  std::to_string((k * 37) % 300) + ",5000,0.08\n";
      out.overlay += id + ",2.5,100000,3000,0.06,0.05\n";
      out.reconstruct += id + ",2,200000,20000,0.04,0.05\n";
    }
    return out;
  }();
  return files;
}

// Argument: the jobs, 0 for every core.
void BM_AppraiseNetwork(benchmark::State& state) {
  std::vector<gux::SectionVehicle> vehicles = {
      {"car.GUX", vehicle(2)}, {"bus.GUX", vehicle(6)}, {"truck.GUX", vehicle(8)}};
  gux::AppraisalOptions options;
  options.sections.discount_rate = 0.12;
  options.sections.years = kYears;
  options.alternatives = {"overlay", "reconstruct"};
  gux::AppraisalRunOptions run;
  run.jobs = int(state.range(0));
  run.totals = false;  // the lines alone, as gux-calc appraise without --summary
  size_t bytes = 0;
  run.write = [&bytes](std::string_view out) { bytes += out.size(); };
  const NetworkFiles& files = network_files();
  for (auto _ : state) {
    std::istringstream base(files.base), overlay(files.overlay), reconstruct(files.reconstruct);
    const gux::AppraisalRunSummary summary =
        gux::run_appraisal({&base, {&overlay, &reconstruct}}, vehicles, options, run);
    benchmark::DoNotOptimize(summary.failed_lines);
  }
  benchmark::DoNotOptimize(bytes);
  state.SetItemsProcessed(state.iterations() * kNetworkSections);
}
BENCHMARK(BM_AppraiseNetwork)
    ->ArgName("jobs")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

}  // namespace
