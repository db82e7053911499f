// The batch model against the scalar model and against its floor, on the same 4096 random
// sections of every class (the tests' generator). Items per second are runs per second on one
// core: a run's time is 1 / items.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "libm_floor.h"
#include "model/batch_lanes.h"
#include "model/cost_batch.h"
#include "model/cost_model.h"
#include "model/random_sections.h"
#include "platform/failure.h"

namespace {

using gux::InputVector;
using gux::ResultVector;

constexpr std::size_t kSections = 4096;

const std::vector<InputVector>& sections() {
  static const std::vector<InputVector> kRandom = gux::testing::random_sections(kSections, 1);
  return kRandom;
}

// One vehicle of a class, with its defaults, on random roads: the sections job's usual run.
std::vector<InputVector> one_vehicle(int vehicle_class) {
  std::mt19937_64 rng(2);
  std::vector<InputVector> roads(kSections);
  for (InputVector& v : roads) {
    v = gux::testing::random_section(rng);
    const gux::testing::Road road{.paved = v(3),
                                  .roughness = v(4),
                                  .uphill = v(5),
                                  .downhill = v(6),
                                  .uphill_share = v(7),
                                  .curvature = v(8),
                                  .altitude = v(10),
                                  .reduce_speed = v(11)};
    v = gux::testing::vehicle_on_road(vehicle_class, road).v;
  }
  return roads;
}

// The scalar model on each section in turn.
void BM_ScalarModelSections(benchmark::State& state) {
  std::vector<ResultVector> results(kSections);
  for (auto _ : state) {
    for (std::size_t k = 0; k < kSections; ++k) {
      try {
        gux::run_cost_model(sections()[k], results[k]);
      } catch (const gux::Failure&) {
      }
    }
    benchmark::DoNotOptimize(results.data());
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kSections));
}
BENCHMARK(BM_ScalarModelSections);

// cost_batch as the callers get it.
void BM_BatchModel(benchmark::State& state) {
  std::vector<ResultVector> results(kSections);
  std::vector<int> failures(kSections);
  for (auto _ : state) {
    gux::cost_batch(sections(), results, failures);
    benchmark::DoNotOptimize(results.data());
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kSections));
}
BENCHMARK(BM_BatchModel);

// Argument: the class of the one vehicle.
void BM_BatchModelOneVehicle(benchmark::State& state) {
  const std::vector<InputVector> roads = one_vehicle(static_cast<int>(state.range(0)));
  std::vector<ResultVector> results(kSections);
  std::vector<int> failures(kSections);
  for (auto _ : state) {
    gux::cost_batch(roads, results, failures);
    benchmark::DoNotOptimize(results.data());
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kSections));
}
BENCHMARK(BM_BatchModelOneVehicle)->Arg(3)->Arg(8)->Arg(10);

// The widest kernel this processor runs, with `Lanes` runs a block (none without AVX2 and FMA:
// the scalar model).
template <int Lanes>
gux::batch::LaneKernel<Lanes> widest_kernel() {
  if (!__builtin_cpu_supports("fma")) return nullptr;
  if (__builtin_cpu_supports("avx512f")) return gux::batch::cost_lanes_avx512<Lanes>;
  if (__builtin_cpu_supports("avx2")) return gux::batch::cost_lanes_avx2<Lanes>;
  return nullptr;
}

template <int Lanes>
void BM_BatchModelLanes(benchmark::State& state) {
  const gux::batch::LaneKernel<Lanes> kernel = widest_kernel<Lanes>();
  std::vector<ResultVector> results(kSections);
  std::vector<int> failures(kSections);
  for (auto _ : state) {
    gux::batch::cost_batch_with<Lanes>(kernel, sections(), results, failures);
    benchmark::DoNotOptimize(results.data());
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kSections));
}
BENCHMARK(BM_BatchModelLanes<4>);
BENCHMARK(BM_BatchModelLanes<8>);
BENCHMARK(BM_BatchModelLanes<16>);

// The floor: each run's 18 libm calls through libmvec, nothing else.
void BM_BatchModelFloor(benchmark::State& state) {
  gux::bench::LibmCalls calls(kSections);
  for (auto _ : state) {
    if (!gux::bench::call_vector_functions(calls)) {
      state.SkipWithError("no AVX2");
      break;
    }
    benchmark::DoNotOptimize(calls.out.data());
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kSections));
}
BENCHMARK(BM_BatchModelFloor);

}  // namespace
