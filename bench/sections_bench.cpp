// The network run on a generated file of 1 000 000 sections (roughness, grades, curvature,
// altitude varying) with one vehicle, both readings of the file and the output lines
// included: on one thread and on every core. Items per second are sections per second.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "core/data_set.h"
#include "core/defaults_table.h"
#include "network/sections_run.h"

namespace {

constexpr long kSections = 1'000'000;

// A truck of class 8 with a year's use and prices, ready for Compute.
gux::SectionVehicle truck() {
  gux::DataSet data;
  data.v(3) = 1;
  data.v(4) = 4;
  data.v(7) = 50;
  data.v(10) = 500;
  gux::collect_defaults(data, 8);
  data.v(52) = 60000;
  data.v(53) = 1500;
  data.v(55) = 10;
  data.v(57) = 200000;
  data.v(63) = 40000;
  data.v(64) = 0.8f;
  data.v(65) = 3.5f;
  data.v(66) = 150;
  data.v(67) = 6;
  data.v(69) = 9;
  data.v(70) = 0.4f;
  data.v(71) = 12;
  data.v(72) = 0.015f;
  return {"TRUCK.GUX", data};
}

const std::string& sections_file() {
  static const std::string text = [] {
    std::string out = "id,V3,V4,V5,V6,V8,V10\r\n";
    for (long k = 0; k < kSections; ++k) {
      out += "S" + std::to_string(k) + "," + std::to_string(k % 7 == 0 ? 0 : 1) + "," +
             std::to_string(2 + k % 13) + "." + std::to_string(k % 10) + "," +
             std::to_string(k % 9) + "," + std::to_string((k / 9) % 9) + "," +
             std::to_string((k * 37) % 600) + "," + std::to_string((k * 11) % 3000) + "\r\n";
    }
    return out;
  }();
  return text;
}

// Argument: the jobs, 0 for every core.
void BM_SectionsRun(benchmark::State& state) {
  const std::vector<gux::SectionVehicle> vehicles = {truck()};
  gux::SectionsOutput output;
  output.results = gux::default_section_results();
  for (int i : output.results) output.headers.push_back("R(" + std::to_string(i) + ")");
  gux::SectionsRunOptions options;
  options.jobs = int(state.range(0));
  size_t written = 0;
  options.write = [&written](std::string_view bytes) { written += bytes.size(); };
  long failed = 0;
  for (auto _ : state) {
    std::istringstream in(sections_file());
    const gux::SectionsRunSummary summary = gux::run_sections(in, vehicles, output, options);
    failed = summary.failed_runs;
  }
  state.SetItemsProcessed(state.iterations() * kSections);
  state.counters["threads"] = gux::sections_threads(options.jobs);
  state.counters["failed"] = double(failed);
  state.counters["output_MB"] = double(written) / double(state.iterations()) / 1e6;
}
BENCHMARK(BM_SectionsRun)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
