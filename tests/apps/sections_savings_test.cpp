// gux-calc sections' savings and totals worked by hand: a realigned section, generated
// traffic, a baseline that fails, and what the summary counts; each total's R(13) taken
// from gux-calc on the one state alone.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "apps/network_command_fixture.h"

namespace gux::network_test {
namespace {

class SectionsSavings : public NetworkCommand {
 protected:
  void SetUp() override { write_bytes(dir_ / "TRUCK.GUX", truck_file()); }

  // R(13) of the truck on a road of roughness `v4` alone.
  double r13(const std::string& v4) {
    write_bytes(dir_ / "one.csv", "id,V4\nx," + v4 + "\n");
    const RunResult run = calc({"sections", "--results", "13", "one.csv", "TRUCK.GUX"});
    EXPECT_EQ(run.status, 0) << run.err;
    return number(split(split(run.out, "\r\n").at(1), ",").at(2));
  }

  // The cells of each line after the header.
  std::vector<std::vector<std::string>> lines(const std::string& out) {
    std::vector<std::vector<std::string>> cells;
    const std::vector<std::string> all = split(out, "\r\n");
    for (size_t k = 1; k + 1 < all.size(); ++k) cells.push_back(split(all[k], ","));
    return cells;
  }
};

TEST_F(SectionsSavings, ARealignmentAndGeneratedTrafficAreSavedByTheRuleOfAHalf) {
  // R: a realignment, 3 km rough (V4 3) replaced by 2 km rougher (V4 6), 500 a day either
  // way; G: an upgrade of 2 km, V4 8 to 3, that brings 400 a day up to 600.
  write_bytes(dir_ / "roads.csv", "id,V4,length,aadt.truck\nR,6,2,500\nG,3,2,600\n");
  write_bytes(dir_ / "base.csv", "id,V4,length,aadt.truck\nR,3,3,500\nG,8,2,400\n");
  const RunResult run =
      calc({"sections", "--results", "13", "--baseline", "base.csv", "roads.csv", "TRUCK.GUX"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(split(run.out, "\r\n")[0],
            "\"id\",\"vehicle\",\"R13\",\"annual_cost\",\"baseline_R13\",\"saving\","
            "\"baseline_annual_cost\",\"annual_saving\",\"error\"");
  const std::vector<std::vector<std::string>> cells = lines(run.out);
  ASSERT_EQ(cells.size(), 2u);
  const double r3 = r13("3"), r6 = r13("6"), r8 = r13("8");

  // R: c0 = r3 / 1000 x 3, c1 = r6 / 1000 x 2 a trip; 365 x (c0 - c1) x 500 a year.
  const std::vector<std::string>& realigned = cells[0];
  expect_close(number(realigned[2]), r6, "R13");
  expect_close(number(realigned[3]), r6 / 1000 * 2 * 500 * 365, "annual cost");
  expect_close(number(realigned[4]), r3, "baseline R13");
  expect_close(number(realigned[5]), r3 - r6, "saving a 1000 vehicle-km");
  expect_close(number(realigned[6]), r3 / 1000 * 3 * 500 * 365, "baseline annual cost");
  expect_close(number(realigned[7]), 365 * (r3 * 3 - r6 * 2) / 1000 * 500, "annual saving");
  // Each kilometre costs more, but the shorter road saves money.
  EXPECT_LT(number(realigned[5]), 0);
  EXPECT_GT(number(realigned[7]), 0);

  // G: one length; the mean of 400 and 600 a day, so the 200 new trips count half.
  const std::vector<std::string>& upgraded = cells[1];
  expect_close(number(upgraded[3]), r3 / 1000 * 2 * 600 * 365, "annual cost");
  expect_close(number(upgraded[6]), r8 / 1000 * 2 * 400 * 365, "baseline annual cost");
  expect_close(number(upgraded[7]), 365 * (r8 - r3) * 2 / 1000 * 500, "annual saving");
  EXPECT_EQ(realigned[8] + upgraded[8], "");
}

TEST_F(SectionsSavings, AFailingBaselineKeepsTheProjectsColumnsAndIsCountedInTheSummary) {
  // The baseline of B divides by zero (V32 = 0).
  write_bytes(dir_ / "roads.csv",
              "id,V4,V32,length,aadt.truck\nA,3,0.85,1,1000\nB,3,0.85,2,1000\n");
  write_bytes(dir_ / "base.csv", "id,V4,V32\nA,6,0.85\nB,6,0\n");
  const RunResult run = calc({"sections", "--results", "13", "--baseline", "base.csv", "--summary",
                              "sum.csv", "roads.csv", "TRUCK.GUX"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "gux-calc: 1 of 2 section runs failed (see the error column)\n");
  const std::vector<std::vector<std::string>> cells = lines(run.out);
  ASSERT_EQ(cells.size(), 2u);
  const double r3 = r13("3"), r6 = r13("6");
  const std::vector<std::string>& failed = cells[1];
  ASSERT_EQ(failed.size(), 9u);
  expect_close(number(failed[2]), r3, "R13");
  expect_close(number(failed[3]), r3 / 1000 * 2 * 1000 * 365, "annual cost");
  for (size_t k = 4; k < 8; ++k) EXPECT_EQ(failed[k], "") << k;
  EXPECT_EQ(failed[8], "\"Baseline: Error --> Division by zero (error 11)\"");

  const std::vector<std::string> sums = split(read_bytes(dir_ / "sum.csv"), "\r\n");
  ASSERT_EQ(sums.size(), 4u);
  EXPECT_EQ(sums[0],
            "\"vehicle\",\"vehicle_km\",\"annual_cost\",\"cost_per_1000_vkm\",\"sections_costed\","
            "\"sections_failed\",\"runs_costed\",\"runs_failed\",\"savings_failed\","
            "\"annual_saving\"");
  for (size_t k : {1u, 2u}) {
    const std::vector<std::string> line = split(sums[k], ",");
    ASSERT_EQ(line.size(), 10u);
    // 1 + 2 km at 1000 a day: 1 095 000 vehicle-km, both sections' costs.
    EXPECT_EQ(line[1], "1095000");
    expect_close(number(line[2]), r3 / 1000 * 1095000, sums[k]);
    EXPECT_EQ(line[4] + "," + line[5] + "," + line[6] + "," + line[7] + "," + line[8], "2,0,2,0,1");
    // Only A's saving.
    expect_close(number(line[9]), (r6 - r3) / 1000 * 365000, sums[k]);
  }
}

TEST_F(SectionsSavings, TheSummaryCountsSectionsAndRunsAndWritesTheNearestFloat) {
  // A second vehicle whose every run fails: each section has a failed run.
  DataSet broken = testing::vehicle_on_road(2, {.paved = 1});
  broken.v(32) = 0;
  write_bytes(dir_ / "broken.GUX", format_data_file("Broken", broken.v));
  // 0.1 km is no float: 0.1f x 3 x 365 in double has 17 digits, its float "109.5".
  write_bytes(dir_ / "roads.csv",
              "id,V4,length,aadt.truck,aadt.broken\na,3,0.1,3,5\nb,4,0.1,3,5\n");
  const RunResult run =
      calc({"sections", "--summary", "sum.csv", "roads.csv", "TRUCK.GUX", "broken.GUX"});
  EXPECT_EQ(run.status, 1);
  const std::vector<std::string> sums = split(read_bytes(dir_ / "sum.csv"), "\r\n");
  ASSERT_EQ(sums.size(), 5u);
  const auto counts = [&](size_t k) {
    const std::vector<std::string> line = split(sums[k], ",");
    return line.at(0) + " " + line.at(1) + " " + line.at(4) + "," + line.at(5) + "," + line.at(6) +
           "," + line.at(7);
  };
  EXPECT_EQ(counts(1), "\"TRUCK.GUX\" 219 2,0,2,0");
  EXPECT_EQ(counts(2), "\"broken.GUX\" 0 0,2,0,2");
  EXPECT_EQ(counts(3), "\"all\" 219 0,2,2,2");
}

TEST_F(SectionsSavings, ValuesBeyondSinglePrecisionFailTheRunOrItsSavingsAndAreCounted) {
  // a: an annual cost beyond single precision; b: the present value of its saving.
  write_bytes(dir_ / "roads.csv", "id,V4,length,aadt.truck\na,3,3e38,3e38\nb,3,1e6,10000\n");
  write_bytes(dir_ / "base.csv", "id,V4\na,6\nb,6\n");
  const RunResult run = calc({"sections", "--results", "13", "--baseline", "base.csv",
                              "--discount-rate", "0.08", "--years", "1000", "--traffic-growth",
                              "0.15", "--summary", "sum.csv", "roads.csv", "TRUCK.GUX"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "gux-calc: 2 of 2 section runs failed (see the error column)\n");
  const std::vector<std::vector<std::string>> cells = lines(run.out);
  ASSERT_EQ(cells.size(), 2u);
  EXPECT_EQ(cells[0],
            (std::vector<std::string>{"\"a\"", "\"TRUCK.GUX\"", "", "", "", "", "", "", "",
                                      "\"annual_cost: Error --> Overflow (error 6)\""}));
  expect_close(number(cells[1][3]), r13("3") / 1000 * 1e6 * 10000 * 365, "annual cost");
  for (size_t k = 4; k < 9; ++k) EXPECT_EQ(cells[1][k], "") << k;
  EXPECT_EQ(cells[1][9], "\"pv_saving: Error --> Overflow (error 6)\"");
  const std::vector<std::string> sums = split(read_bytes(dir_ / "sum.csv"), "\r\n");
  ASSERT_EQ(sums.size(), 4u);
  const std::vector<std::string> all = split(sums[2], ",");
  ASSERT_EQ(all.size(), 11u);
  // sections costed and failed, runs costed and failed, savings failed; no saving summed.
  EXPECT_EQ(all[4] + "," + all[5] + "," + all[6] + "," + all[7] + "," + all[8], "1,1,1,1,1");
  EXPECT_EQ(all[9] + "," + all[10], "0,0");
}

}  // namespace
}  // namespace gux::network_test
