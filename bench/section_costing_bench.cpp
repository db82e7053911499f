// The costing of gux-calc sections without its file reading and writing: 1 000 000
// sections held in memory as parsed rows, one vehicle, costed a block of rows at a time by
// the function and the pipeline threads that gux-calc sections uses and its results
// stored, on one thread and on every core. bench/python_sections_bench.py holds the Python
// module to it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "core/data_set.h"
#include "core/defaults_table.h"
#include "network/ordered_pipeline.h"
#include "network/section_costing.h"
#include "network/sections_csv.h"
#include "network/sections_run.h"

namespace {

constexpr long kSections = 1'000'000;
constexpr long kBatchSections = 512;

// The truck of python_sections_bench.py: class 8's defaults, then road, use and prices.
gux::SectionVehicle truck() {
  gux::DataSet data;
  gux::collect_defaults(data, 8);
  const std::pair<int, float> inputs[] = {
      {3, 1},   {4, 4},     {7, 50},     {10, 500}, {52, 60000}, {53, 1500},
      {55, 10}, {57, 2e5f}, {63, 40000}, {64, .8f}, {65, 3.5f},  {66, 150},
      {67, 6},  {69, 9},    {70, .4f},   {71, 12},  {72, .015f}};
  for (const auto& [i, value] : inputs) data.v(i) = value;
  return {"TRUCK.GUX", data};
}

// The sections of python_sections_bench.py: roughness, grades, curvature and altitude
// varying, one paved section in seven unpaved.
const std::vector<gux::SectionRow>& sections() {
  static const std::vector<gux::SectionRow> rows = [] {
    std::vector<gux::SectionRow> out(kSections);
    for (long k = 0; k < kSections; ++k) {
      out[size_t(k)].id = "S" + std::to_string(k);
      out[size_t(k)].values = {k % 7 == 0 ? 0.0f : 1.0f,
                               float(20 + 10 * (k % 13) + k % 10) / 10,
                               float(k % 9),
                               float((k / 9) % 9),
                               float((k * 37) % 600),
                               float((k * 11) % 3000)};
    }
    return out;
  }();
  return rows;
}

// Argument: the jobs, 0 for every core.
void BM_SectionCostingCore(benchmark::State& state) {
  const std::vector<gux::SectionVehicle> vehicles = {truck()};
  const gux::SectionColumns columns =
      gux::parse_sections_header({"id", "V3", "V4", "V5", "V6", "V8", "V10"}, 1, {"TRUCK"});
  const std::vector<gux::SectionRow>& rows = sections();
  const size_t results = gux::default_section_results().size();
  std::vector<float> values(size_t(kSections) * results);
  const int threads = gux::sections_threads(int(state.range(0)));
  for (auto _ : state) {
    struct Batch {
      long begin = 0, end = 0;
    };
    long next = 0;
    gux::run_ordered_pipeline<Batch>(
        threads,
        [&](Batch& batch) {
          if (next >= kSections) return false;
          batch.begin = next;
          batch.end = next = std::min(kSections, next + kBatchSections);
          return true;
        },
        [&](Batch& batch) {
          std::vector<gux::SectionCost> costs;
          for (long k = batch.begin; k < batch.end; k += long(gux::kBlockRows)) {
            const size_t block = std::min(gux::kBlockRows, size_t(batch.end - k));
            costs.resize(block);
            gux::cost_section_block(columns, std::span(rows).subspan(size_t(k), block), vehicles,
                                    std::nullopt, {}, costs);
            for (size_t i = 0; i < block; ++i) {
              float* line = values.data() + (size_t(k) + i) * results;
              for (size_t c = 0; c < results; ++c) {
                line[c] = costs[i].r(12 + int(c));
              }
            }
          }
        },
        [](Batch&) {});
    benchmark::DoNotOptimize(values.data());
  }
  state.SetItemsProcessed(state.iterations() * kSections);
  state.counters["threads"] = threads;
}
BENCHMARK(BM_SectionCostingCore)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
