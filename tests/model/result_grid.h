// A grid of data sets over every vehicle class and the roads of the entry ranges, for checking
// that a change to the model leaves every result bit for bit as it was: the grid's runs are
// hashed, result bits and failure codes, and compared with a recorded hash.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>

#include "core/data_set.h"
#include "core/defaults_table.h"
#include "model/cost_model.h"
#include "platform/failure.h"

namespace gux::testing {

// The roads: roughness V(4), grades V(5) and V(6), curvature V(8), and three variants that
// pair an altitude V(10) with a load V(28) as a share of the empty mass. Values off the round
// numbers so that the grid meets many different mantissas.
inline constexpr std::array<float, 5> kGridRoughness = {1, 2.37f, 5.9f, 12.6f, 25};
inline constexpr std::array<float, 4> kGridUphill = {0, 2.3f, 6.8f, 12};
inline constexpr std::array<float, 4> kGridDownhill = {0, 3.1f, 7.4f, 12};
inline constexpr std::array<float, 4> kGridCurvature = {0, 47, 310, 1000};
inline constexpr std::array<float, 3> kGridAltitude = {0, 1830, 5000};
inline constexpr std::array<float, 3> kGridLoadShare = {0, 0.35f, 1};
// The uphill share V(7) cycles through these, one run after another.
inline constexpr std::array<float, 7> kGridUphillShare = {0, 13, 22, 50, 64, 77, 100};

// Fixed speed V(103) with V(102) = 1; 0 means no fixed speed.
inline constexpr std::array<float, 3> kGridFixedSpeed = {0, 30, 85};

// Changes to a data set that reach the model's failures and its rarer branches.
enum class Edge {
  kNoRoughnessLimit,     // V(84) = 0: a zero limiting speed
  kNoDesiredSpeed,       // V(31) = 0
  kNegativeBeta,         // V(86) negated
  kNegativeBetaAndZero,  // V(86) negated and V(84) = 0: a zero speed under a negative exponent
  kZeroBeta,             // V(86) = 0
  kNegativeSpeed,        // V(31) < 0: a fractional power of a negative number
  kWholeExponent,        // V(86) = 0.5 with V(31) < 0: a whole power of a negative number
  kZeroRoughness,        // V(4) = 0
  kFixedSpeedZero,       // V(102) = 1, V(103) = 0
  kHeavyLoad,            // side friction below zero on a curve
  kNoPrices,             // a total cost of 0
  kNoBias,               // V(87) = 0
  kHighAltitude,         // air density of a negative base
  kNoServiceLife,        // V(55) = 0
  kHugePower,            // V(29) far beyond any engine: overflow
};
inline constexpr int kEdgeCount = 15;

// A class's defaults on a road, with a year's use and prices, as Compute accepts it.
inline DataSet grid_data_set(int vehicle_class, float paved, float reduce_speed, float roughness,
                             float uphill, float downhill, float uphill_share, float curvature,
                             float altitude, float load_share) {
  DataSet data;
  InputVector& v = data.v;
  v(3) = paved;
  v(4) = roughness;
  v(5) = uphill;
  v(6) = downhill;
  v(7) = uphill_share;
  v(8) = curvature;
  v(10) = altitude;
  v(11) = reduce_speed;
  collect_defaults(data, vehicle_class);
  v(28) = load_share * v(27);
  v(52) = 60000;
  v(53) = 1500;
  v(54) = vehicle_class > 4 ? 0.75f : 0.6f;
  v(55) = 10;
  v(56) = vehicle_class % 2;  // constant service life for the odd classes
  v(57) = 200000;
  v(58) = vehicle_class < 5 ? 1.6f : 0;
  v(63) = 40000;
  v(64) = 0.8f;
  v(65) = 3.5f;
  v(66) = 150;
  v(67) = 6;
  v(68) = 1.5f;
  v(69) = 9;
  v(70) = 0.4f;
  v(71) = 12;
  v(72) = 0.015f;
  return data;
}

inline void apply_edge(InputVector& v, Edge edge) {
  switch (edge) {
    case Edge::kNoRoughnessLimit:
      v(84) = 0;
      break;
    case Edge::kNoDesiredSpeed:
      v(31) = 0;
      break;
    case Edge::kNegativeBeta:
      v(86) = -v(86);
      break;
    case Edge::kNegativeBetaAndZero:
      v(86) = -v(86);
      v(84) = 0;
      break;
    case Edge::kZeroBeta:
      v(86) = 0;
      break;
    case Edge::kNegativeSpeed:
      v(31) = -50;
      break;
    case Edge::kWholeExponent:
      v(86) = 0.5f;
      v(31) = -50;
      break;
    case Edge::kZeroRoughness:
      v(4) = 0;
      break;
    case Edge::kFixedSpeedZero:
      v(102) = 1;
      v(103) = 0;
      break;
    case Edge::kHeavyLoad:
      v(28) = 60000;
      break;
    case Edge::kNoPrices:
      for (int i = 63; i <= 72; ++i) v(i) = 0;
      break;
    case Edge::kNoBias:
      v(87) = 0;
      break;
    case Edge::kHighAltitude:
      v(10) = 50000;
      break;
    case Edge::kNoServiceLife:
      v(55) = 0;
      break;
    case Edge::kHugePower:
      v(29) = 1e30f;
      break;
  }
}

// Calls `visit` with every data set of the grid: for each class, surface, desired-speed
// reduction, engine-speed rule V(101) and fixed speed, every road of the grid (345 600 runs);
// then, for each class, surface and edge, a smaller set of roads (14 400 runs). With
// `setup_step` n > 1 only every n-th of these vehicle setups is run, a subset for slow builds.
inline void for_each_grid_data_set(const std::function<void(const DataSet&)>& visit,
                                   int setup_step = 1) {
  int setup = 0;
  int run = 0;
  for (int vehicle_class = 1; vehicle_class <= kVehicleClasses; ++vehicle_class) {
    for (const float paved : {1.0f, 0.0f}) {
      for (const float reduce_speed : {0.0f, 1.0f}) {
        for (const float rule : {0.0f, 1.0f, 2.0f}) {
          for (const float fixed_speed : kGridFixedSpeed) {
            if (setup++ % setup_step != 0) continue;
            for (const float roughness : kGridRoughness) {
              for (const float uphill : kGridUphill) {
                for (const float downhill : kGridDownhill) {
                  for (const float curvature : kGridCurvature) {
                    for (std::size_t k = 0; k < kGridAltitude.size(); ++k) {
                      const float share = kGridUphillShare[run++ % kGridUphillShare.size()];
                      DataSet data = grid_data_set(vehicle_class, paved, reduce_speed, roughness,
                                                   uphill, downhill, share, curvature,
                                                   kGridAltitude[k], kGridLoadShare[k]);
                      data.v(101) = rule;
                      if (fixed_speed != 0) {
                        data.v(102) = 1;
                        data.v(103) = fixed_speed;
                      }
                      visit(data);
                    }
                  }
                }
              }
            }
          }
        }
      }
    }
  }
  for (int vehicle_class = 1; vehicle_class <= kVehicleClasses; ++vehicle_class) {
    for (const float paved : {1.0f, 0.0f}) {
      for (int edge = 0; edge < kEdgeCount; ++edge) {
        if (setup++ % setup_step != 0) continue;
        for (const float roughness : {1.0f, 5.9f, 25.0f}) {
          for (const float uphill : {0.0f, 6.8f}) {
            for (const float downhill : {0.0f, 12.0f}) {
              for (const float curvature : {0.0f, 310.0f}) {
                for (std::size_t k = 0; k < 3; k += 2) {
                  const float share = kGridUphillShare[run++ % kGridUphillShare.size()];
                  DataSet data =
                      grid_data_set(vehicle_class, paved, 0, roughness, uphill, downhill, share,
                                    curvature, kGridAltitude[k], kGridLoadShare[k]);
                  apply_edge(data.v, static_cast<Edge>(edge));
                  visit(data);
                }
              }
            }
          }
        }
      }
    }
  }
}

// The outcome of the grid's runs: their number, how many failed with each code, and a 64-bit
// FNV-1a hash of every run's failure code (0 for none) and result bits R(1)..R(72).
struct GridOutcome {
  long runs = 0;
  std::array<long, 4> failures{};  // codes 5, 6 and 11, then any other code
  std::uint64_t hash = 0xcbf29ce484222325u;

  void add_bytes(const void* bytes, std::size_t count) {
    const auto* p = static_cast<const unsigned char*>(bytes);
    for (std::size_t i = 0; i < count; ++i) {
      hash ^= p[i];
      hash *= 0x100000001b3u;
    }
  }
};

// Results a run starts from, so that what a failing run leaves is hashed too.
inline ResultVector grid_earlier_results() {
  ResultVector r;
  for (int i = 1; i <= kResultCount; ++i) r(i) = -1000.0f - i;
  return r;
}

// The slot of a failure code in GridOutcome::failures.
inline int failure_slot(int code) {
  if (code == failure_code::kValueOutOfRange) return 0;
  if (code == failure_code::kOverflow) return 1;
  if (code == failure_code::kDivisionByZero) return 2;
  return 3;
}

inline GridOutcome run_grid(int setup_step = 1) {
  GridOutcome outcome;
  const ResultVector earlier = grid_earlier_results();
  auto run = [&](const DataSet& data) {
    ResultVector r = earlier;
    std::int32_t code = 0;
    try {
      run_cost_model(data.v, r);
    } catch (const Failure& failure) {
      code = failure.code();
      ++outcome.failures[failure_slot(code)];
    }
    ++outcome.runs;
    outcome.add_bytes(&code, sizeof code);
    for (int i = 1; i <= kResultCount; ++i) {
      const float value = r(i);
      std::uint32_t bits;
      std::memcpy(&bits, &value, sizeof bits);
      outcome.add_bytes(&bits, sizeof bits);
    }
  };
  for_each_grid_data_set(run, setup_step);
  return outcome;
}

}  // namespace gux::testing
