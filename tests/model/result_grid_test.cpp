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

// What the grid gave when recorded: runs, failures by code 5, 6, 11 and any other, and the
// hash. The sanitizer build runs the whole grid too, in about two seconds.
constexpr long kRecordedRuns = 360000;
constexpr std::array<long, 4> kRecordedFailures = {2016, 2160, 8160, 0};
constexpr std::uint64_t kRecordedHash = 0xc999b42220a87553u;

std::string hex(std::uint64_t hash) {
  char text[32];
  std::snprintf(text, sizeof text, "0x%016llx", static_cast<unsigned long long>(hash));
  return text;
}

TEST(ResultGrid, EveryResultAndFailureIsAsRecorded) {
  const GridOutcome outcome = run_grid();
  EXPECT_EQ(outcome.runs, kRecordedRuns);
  EXPECT_EQ(outcome.failures, kRecordedFailures)
      << "failures by code 5, 6, 11, other: " << outcome.failures[0] << ", " << outcome.failures[1]
      << ", " << outcome.failures[2] << ", " << outcome.failures[3];
  EXPECT_EQ(hex(outcome.hash), hex(kRecordedHash));
}

}  // namespace
}  // namespace gux
