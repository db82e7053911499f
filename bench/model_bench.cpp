// Benchmarks of the cost model: one run on a realistic data set and on a level road, and the 64
// runs of a two-variable 8 x 8 sensitivity matrix. Items per second are model runs per second.
#include <benchmark/benchmark.h>

#include <array>

#include "core/data_set.h"
#include "core/defaults_table.h"
#include "model/cost_model.h"

namespace {

using gux::DataSet;

// A class's defaults on a hilly, winding paved road, with utilisation and prices.
DataSet realistic_data_set(int vehicle_class, float downhill) {
  DataSet data;
  data.v(3) = 1;
  data.v(4) = 4;
  data.v(5) = 4;
  data.v(6) = downhill;
  data.v(7) = 50;
  data.v(8) = 150;
  data.v(10) = 500;
  gux::collect_defaults(data, vehicle_class);
  data.v(52) = 60000;
  data.v(53) = 1500;
  data.v(55) = 10;
  data.v(57) = 200000;
  data.v(58) = 2;
  data.v(63) = 40000;
  data.v(64) = 0.8f;
  data.v(65) = 3.5f;
  data.v(66) = 150;
  data.v(67) = 6;
  data.v(68) = 1.5f;
  data.v(69) = 9;
  data.v(70) = 0.4f;
  data.v(71) = 12;
  data.v(72) = 0.015f;
  return data;
}

// Argument: the vehicle class. Class 10 on a 12% descent takes the trigonometric branch.
void BM_ModelRun(benchmark::State& state) {
  const int vehicle_class = static_cast<int>(state.range(0));
  DataSet data = realistic_data_set(vehicle_class, vehicle_class == 10 ? 12 : 4);
  for (auto _ : state) {
    gux::run_cost_model(data.v, data.r);
    benchmark::DoNotOptimize(data.r);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ModelRun)->Arg(3)->Arg(8)->Arg(10);

// Argument: the vehicle class, on a straight, level road at sea level: no curve and no
// braking limit, the commonest section of a network.
void BM_ModelRunLevelRoad(benchmark::State& state) {
  DataSet data = realistic_data_set(static_cast<int>(state.range(0)), 0);
  data.v(5) = 0;
  data.v(8) = 0;
  data.v(10) = 0;
  gux::road_dependent_refresh(data);
  for (auto _ : state) {
    gux::run_cost_model(data.v, data.r);
    benchmark::DoNotOptimize(data.r);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ModelRunLevelRoad)->Arg(3)->Arg(8);

// The matrix of total cost R(13) against roughness V(4) in columns and curvature V(8) in
// rows: each cell sets both inputs, refreshes the superelevation that follows the curvature,
// runs the model and reads the result; the inputs are put back at the end.
void BM_TwoVariableMatrix(benchmark::State& state) {
  DataSet data = realistic_data_set(8, 4);
  constexpr std::array<float, 8> kRoughness = {2, 4, 6, 8, 10, 12, 14, 16};
  constexpr std::array<float, 8> kCurvature = {0, 50, 100, 150, 200, 250, 300, 350};
  std::array<std::array<float, 8>, 8> cells{};
  for (auto _ : state) {
    const float roughness = data.v(4);
    const float curvature = data.v(8);
    for (int row = 0; row < 8; ++row) {
      for (int column = 0; column < 8; ++column) {
        data.v(4) = kRoughness[column];
        data.v(8) = kCurvature[row];
        gux::road_dependent_refresh(data);
        gux::run_cost_model(data.v, data.r);
        cells[row][column] = data.r(13);
      }
    }
    data.v(4) = roughness;
    data.v(8) = curvature;
    gux::road_dependent_refresh(data);
    benchmark::DoNotOptimize(cells);
  }
  state.SetItemsProcessed(state.iterations() * 64);
}
BENCHMARK(BM_TwoVariableMatrix);

}  // namespace
