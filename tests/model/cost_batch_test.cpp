// The batch model against the scalar model, bit for bit: every run's failure code and all 72
// results, on the result grid and on random sections, with every lane kernel this processor
// runs and with the block sizes and tails that cost_batch meets.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "model/batch_lanes.h"
#include "model/cost_batch.h"
#include "model/cost_model.h"
#include "model/random_sections.h"
#include "model/result_grid.h"
#include "platform/failure.h"

namespace gux {
namespace {

using batch::LaneKernel;

// Results a run starts from, so that what a failing run leaves is compared too.
ResultVector earlier_results() {
  ResultVector r;
  for (int i = 1; i <= kResultCount; ++i) r(i) = -1000.0f - i;
  return r;
}

std::uint32_t bits(float value) {
  std::uint32_t b;
  std::memcpy(&b, &value, sizeof b);
  return b;
}

// What run_cost_model gives for each run: its failure code and the results it leaves.
struct Outcomes {
  std::vector<ResultVector> results;
  std::vector<int> failures;
};

Outcomes scalar_outcomes(std::span<const InputVector> inputs) {
  Outcomes expected{std::vector<ResultVector>(inputs.size(), earlier_results()),
                    std::vector<int>(inputs.size(), 0)};
  for (std::size_t k = 0; k < inputs.size(); ++k) {
    try {
      run_cost_model(inputs[k], expected.results[k]);
    } catch (const Failure& failure) {
      expected.failures[k] = failure.code();
    }
  }
  return expected;
}

// The first run whose outcome differs from the expected one, or "".
std::string first_difference(const Outcomes& got, const Outcomes& expected) {
  for (std::size_t k = 0; k < expected.failures.size(); ++k) {
    if (got.failures[k] != expected.failures[k]) {
      return "run " + std::to_string(k) + ": failure " + std::to_string(got.failures[k]) +
             ", the scalar model's " + std::to_string(expected.failures[k]);
    }
    for (int i = 1; i <= kResultCount; ++i) {
      if (bits(got.results[k](i)) != bits(expected.results[k](i))) {
        return "run " + std::to_string(k) + ": R(" + std::to_string(i) + ") " +
               std::to_string(got.results[k](i)) + ", the scalar model's " +
               std::to_string(expected.results[k](i));
      }
    }
  }
  return "";
}

struct Kernels {
  const char* name;
  LaneKernel<4> four;
  LaneKernel<8> eight;
  LaneKernel<16> sixteen;
};

// The kernels this processor runs, and none (every run by run_cost_model).
std::vector<Kernels> runnable_kernels() {
  std::vector<Kernels> kernels{{"none", nullptr, nullptr, nullptr}};
#if defined(__x86_64__)
  if (__builtin_cpu_supports("avx2")) {
    kernels.push_back(
        {"avx2", batch::cost_lanes_avx2<4>, batch::cost_lanes_avx2<8>, batch::cost_lanes_avx2<16>});
  }
  if (__builtin_cpu_supports("avx512f")) {
    kernels.push_back({"avx512", batch::cost_lanes_avx512<4>, batch::cost_lanes_avx512<8>,
                       batch::cost_lanes_avx512<16>});
  }
#endif
  return kernels;
}

// Costs `inputs` with cost_batch and with each kernel and block size, against the scalar
// model; returns the first difference.
std::string batch_against_scalar(std::span<const InputVector> inputs) {
  const Outcomes expected = scalar_outcomes(inputs);
  Outcomes got;
  auto check = [&](const std::string& what, auto&& cost) -> std::string {
    got = {std::vector<ResultVector>(inputs.size(), earlier_results()),
           std::vector<int>(inputs.size(), -1)};
    cost();
    const std::string difference = first_difference(got, expected);
    return difference.empty() ? "" : what + ", " + difference;
  };
  std::string difference =
      check("cost_batch", [&] { cost_batch(inputs, got.results, got.failures); });
  for (const Kernels& kernel : runnable_kernels()) {
    const std::string name = kernel.name;
    if (difference.empty()) {
      difference = check(name + " x 4", [&] {
        batch::cost_batch_with<4>(kernel.four, inputs, got.results, got.failures);
      });
    }
    if (difference.empty()) {
      difference = check(name + " x 8", [&] {
        batch::cost_batch_with<8>(kernel.eight, inputs, got.results, got.failures);
      });
    }
    if (difference.empty()) {
      difference = check(name + " x 16", [&] {
        batch::cost_batch_with<16>(kernel.sixteen, inputs, got.results, got.failures);
      });
    }
  }
  return difference;
}

// Every fourth vehicle setup of the grid under AddressSanitizer (GCC's macro, clang's feature).
#if defined(__SANITIZE_ADDRESS__)
constexpr int kGridSetupStep = 4;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr int kGridSetupStep = 4;
#else
constexpr int kGridSetupStep = 1;
#endif
#else
constexpr int kGridSetupStep = 1;
#endif

TEST(BatchModel, EqualsTheScalarModelOnTheResultGrid) {
  std::vector<InputVector> chunk;
  long runs = 0;
  std::string difference;
  auto flush = [&] {
    if (difference.empty()) difference = batch_against_scalar(chunk);
    runs += static_cast<long>(chunk.size());
    chunk.clear();
  };
  testing::for_each_grid_data_set(
      [&](const DataSet& data) {
        chunk.push_back(data.v);
        if (chunk.size() == 8191) flush();
      },
      kGridSetupStep);
  flush();
  EXPECT_GT(runs, 0);
  EXPECT_EQ(difference, "");
}

// GUX_BATCH_SECTIONS sets the count: the suite's separate entry runs a million.
TEST(BatchModel, EqualsTheScalarModelOnRandomSections) {
  const char* count_text = std::getenv("GUX_BATCH_SECTIONS");
  const std::size_t count = count_text != nullptr ? std::strtoul(count_text, nullptr, 10) : 50000;
  const std::vector<InputVector> sections = testing::random_sections(count, 20270103);
  for (std::size_t first = 0; first < count; first += 8191) {
    const std::size_t size = std::min<std::size_t>(8191, count - first);
    ASSERT_EQ(batch_against_scalar(std::span(sections).subspan(first, size)), "")
        << "in the sections from " << first;
  }
}

// Spans shorter than a block, and ones that end in a partial block, with failing runs among
// them.
TEST(BatchModel, CostsEveryLengthOfSpanAsTheScalarModelDoes) {
  std::vector<InputVector> sections = testing::random_sections(40, 7);
  sections[3](86) = 0;                                 // a zero beta: division by zero
  sections[11](31) = -50;                              // a fractional power of a negative speed
  for (int i = 63; i <= 72; ++i) sections[18](i) = 0;  // a total cost of 0
  for (const std::size_t length : {0, 1, 3, 4, 5, 8, 9, 15, 16, 17, 33, 40}) {
    EXPECT_EQ(batch_against_scalar(std::span(sections).first(length)), "") << "spans of " << length;
  }
}

}  // namespace
}  // namespace gux
