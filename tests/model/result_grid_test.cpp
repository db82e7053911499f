// Every result of the model over a grid of about 360 000 runs, bit for bit: the hash of the
// grid's results and failure codes must stay as recorded. A change that moves any result by
// one bit, or changes a failure, changes the hash; record a new one only for a change of
// results that is meant.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

#include "model/result_grid.h"

namespace gux {
namespace {

using testing::GridOutcome;
using testing::run_grid;

struct RecordedGrid {
  int setup_step;  // every vehicle setup, or every n-th
  long runs;
  std::array<long, 4> failures;  // by code 5, 6, 11 and any other
  std::uint64_t hash;
};

// What the grid gave when recorded: the whole grid, and every fourth vehicle setup of it for
// the sanitizer build, where the whole grid takes several seconds.
constexpr RecordedGrid kWholeGrid{1, 360000, {2016, 2160, 8160, 0}, 0xc999b42220a87553u};
constexpr RecordedGrid kQuarterGrid{4, 90000, {480, 540, 2040, 0}, 0x4a7f5f921a8ed388u};

#if defined(__SANITIZE_ADDRESS__)
constexpr RecordedGrid kRecorded = kQuarterGrid;
#else
constexpr RecordedGrid kRecorded = kWholeGrid;
#endif

std::string hex(std::uint64_t hash) {
  char text[32];
  std::snprintf(text, sizeof text, "0x%016llx", static_cast<unsigned long long>(hash));
  return text;
}

TEST(ResultGrid, EveryResultAndFailureIsAsRecorded) {
  const GridOutcome outcome = run_grid(kRecorded.setup_step);
  EXPECT_EQ(outcome.runs, kRecorded.runs);
  EXPECT_EQ(outcome.failures, kRecorded.failures)
      << "failures by code 5, 6, 11, other: " << outcome.failures[0] << ", " << outcome.failures[1]
      << ", " << outcome.failures[2] << ", " << outcome.failures[3];
  EXPECT_EQ(hex(outcome.hash), hex(kRecorded.hash));
}

}  // namespace
}  // namespace gux
