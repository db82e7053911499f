// gux-calc chart: the one-variable chart in the files the chart screen saves and as numbers.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "apps/matrix_chart_fixture.h"
#include "layouts/chart_files.h"

namespace gux::calc_test {
namespace {

// Compares what `gux-calc chart` prints with the bytes the chart file writers produce in this
// process from the same loaded data and chart. The layouts are checked as whole outputs; the JSON
// and CSV forms are checked by their shape and chosen values.
TEST_F(GuxCalcMatrix, ChartLayoutsWriteTheBytesTheChartScreenSaves) {
  DataSet loaded;
  const SensitivityChart chart = loaded_chart(loaded);
  const LabelTables l = labels();
  const ChartView entry;
  // The view that `--result 20 --compare 4` in the second case has to produce.
  const ChartView compared{20, true, 4};
  auto page = [&](const ChartView& view) { return ChartPage{loaded.title, l, chart, view}; };
  struct Case {
    std::vector<std::string> extra;
    std::string bytes;
  };
  const Case cases[] = {
      {{}, written([&](TextChannel& out) { write_delimited_chart_file(out, page(entry)); })},
      {{"--result", "20", "--compare", "4"},
       written([&](TextChannel& out) { write_delimited_chart_file(out, page(compared)); })},
      {{"--layout", "print"},
       written([&](TextChannel& out) { write_chart_printout(out, page(entry)); })},
  };
  for (const Case& c : cases) {
    const RunResult run = calc(plus(kChart, c.extra));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, c.bytes) << c.extra.size();
  }

  const RunResult json = calc(plus(kChart, {"--format", "json"}));
  ASSERT_EQ(json.status, 0) << json.err;
  const nlohmann::json doc = nlohmann::json::parse(json.out);
  EXPECT_EQ(doc["variable"]["steps"], nlohmann::json({2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
  // Charts count from 1 and the array from 0: index 11 is chart 12, which shows R13, hence column
  // 13 of the store below.
  ASSERT_EQ(doc["charts"].size(), 69u);
  EXPECT_EQ(doc["charts"][11]["result"], "R13");
  // Compared as bit patterns, so the JSON digits must read back to exactly the same float.
  for (int s = 1; s <= kChartSteps; ++s) {
    EXPECT_EQ(bits(doc["charts"][11]["values"][size_t(s - 1)].get<float>()),
              bits(chart.store.at(s, 13)));
  }
  const RunResult csv = calc(plus(kChart, {"--format", "csv", "--result", "3"}));
  ASSERT_EQ(csv.status, 0) << csv.err;
  const std::vector<std::string> lines = lines_of(csv.out, "\r\n");
  // A header and eleven steps; the last, step 11, has x = 12.
  ASSERT_EQ(lines.size(), 12u);
  EXPECT_EQ(lines[0], "chart,result,step,x,value");
  EXPECT_TRUE(lines[11].starts_with("3,R4,11,12,")) << lines[11];
}

}  // namespace
}  // namespace gux::calc_test
