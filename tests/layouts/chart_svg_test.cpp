// The chart picture: bars from zero on the chart's scale, worked out from the values by
// hand (x = 140 + (v - L0) / W x 600), the comparison step's row, and the labels as text.
#include "layouts/chart_svg.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "layouts/svg_elements.h"

namespace gux {
namespace {

using testing::has_overflow_marker;
using testing::svg_elements;

// Chart 12 (R(13)) of the roughness over the steps 2 to 12, with R(13) = value(s).
SensitivityChart chart_of(const std::function<float(int)>& value) {
  // Steps 1 to 11 stand for 2, 3 and so on to 12, so step 4 is the value 5. Result 13 is the one
  // filled, which suits chart 12, the chart of a default ChartView.
  SensitivityChart chart = chart_steps({4, 2, 12});
  for (int s = 1; s <= kChartSteps; ++s) chart.store.at(s, 13) = value(s);
  return chart;
}

std::string picture(const SensitivityChart& chart, const ChartView& view,
                    const std::string& title = "Road", const LabelTables& labels = {}) {
  return chart_svg({title, labels, chart, view});
}

// The attributes are compared as text and not as numbers: at most two decimals, with none for a
// whole number (54.55, but 600).
struct Bar {
  int step;
  const char* x;
  const char* width;
};

TEST(ChartSvg, BarsRunFromZeroOnTheScaleThatHoldsZeroAndEveryValue) {
  struct Case {
    const char* name;
    std::function<float(int)> value;
    const char* zero;  // x of the zero line
    std::vector<Bar> bars;
    std::vector<const char*> marks;
  };
  // In the first case L0 is -30 and W is 60, so step 3 with -18 starts at 140 + 12 / 60 x 600 =
  // 260 and runs 180 to the zero line at 440. In the third, L0 is -110 and W is 110: -10 lies at
  // 140 + 100 / 110 x 600 = 685.45 and its bar reaches to 740. When the values are zero throughout
  // they span nothing, and the zero line stays at the left end.
  const Case cases[] = {
      {"-30 to 30: zero in the middle",
       [](int s) { return float(-30 + 6 * (s - 1)); },
       "440",
       {{1, "140", "300"},
        {3, "260", "180"},
        {6, "440", "0"},
        {9, "440", "180"},
        {11, "440", "300"}},
       {"-30.0", "-15.0", "0.0", "15.0", "30.0"}},
      {"10 to 110: zero at the left end",
       [](int s) { return float(10 * s); },
       "140",
       {{1, "140", "54.55"}, {11, "140", "600"}},
       {"0.0", "27.5", "55.0", "82.5", "110.0"}},
      {"-10 to -110: zero at the right end",
       [](int s) { return float(-10 * s); },
       "740",
       {{1, "685.45", "54.55"}, {11, "140", "600"}},
       {"-110.0", "-82.5", "-55.0", "-27.5", "0.0"}},
      {"all zero: no bars",
       [](int) { return 0.0f; },
       "140",
       {{1, "140", "0"}, {11, "140", "0"}},
       {"0.0", "0.0", "0.0", "0.0", "0.0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SensitivityChart chart = chart_of(c.value);
    const std::string svg = picture(chart, ChartView{});
    const auto bars = svg_elements(svg, "rect", "bar");
    // Stops here on another count, since the bars are then picked by step number. A value of zero
    // has its bar as well, of width 0.
    ASSERT_EQ(bars.size(), 11u);
    for (const Bar& b : c.bars) {
      const auto& bar = bars[size_t(b.step - 1)];
      EXPECT_EQ(bar["x"], b.x) << b.step;
      EXPECT_EQ(bar["width"], b.width) << b.step;
      // Rows are 30 high from 110 and a bar begins 6 below the top of its row: step 3 gives 110 +
      // 60 + 6 = 176.
      EXPECT_EQ(bar["y"], std::to_string(110 + 30 * (b.step - 1) + 6)) << b.step;
      // Zero takes the colour of the negative values.
      EXPECT_EQ(bar["fill"], chart.store.at(b.step, 13) > 0 ? "#2e8b57" : "#c0504d") << b.step;
    }
    const auto zero = svg_elements(svg, "line", "zero");
    ASSERT_EQ(zero.size(), 1u);
    EXPECT_EQ(zero[0]["x1"], c.zero);
    std::vector<std::string> marks;
    for (const auto& m : svg_elements(svg, "text", "scale")) marks.push_back(m.text);
    EXPECT_EQ(marks, std::vector<std::string>(c.marks.begin(), c.marks.end()));
    // Matters for the case of zeros, where dividing by the span of the values would be 0 / 0.
    EXPECT_EQ(svg.find("nan"), std::string::npos);
  }
}

TEST(ChartSvg, StepValuesAndShownValuesStandBesideEachBar) {
  // These products are exact in float, so the texts can be compared to the last decimal.
  const SensitivityChart chart = chart_of([](int s) { return 1000.5f * float(s); });
  const std::string svg = picture(chart, ChartView{});
  const auto steps = svg_elements(svg, "text", "step");
  const auto values = svg_elements(svg, "text", "value");
  ASSERT_EQ(steps.size(), 11u);
  ASSERT_EQ(values.size(), 11u);
  EXPECT_EQ(steps[0].text, "2.0");
  EXPECT_EQ(steps[10].text, "12.0");
  EXPECT_EQ(values[0].text, "1000.50");
  EXPECT_EQ(values[10].text, "11005.50");
  EXPECT_EQ(values[10]["y"], "429");  // the middle of row 11, 410 to 440, and 4
}

TEST(ChartSvg, TheComparisonStepIsMarkedOnlyWhenTheSwitchIsOn) {
  // R(13) = 10 s against step 4 (40): 25 s - 100 percent, -75 to 175.
  const SensitivityChart chart = chart_of([](int s) { return float(10 * s); });
  // Step 4 is set here too, so that the switch alone makes the difference.
  const std::string off = picture(chart, ChartView{12, false, 4});
  EXPECT_TRUE(svg_elements(off, "rect", "comparison").empty());
  EXPECT_NE(off.find(">Predicted Values</text>"), std::string::npos);

  const std::string on = picture(chart, ChartView{12, true, 4});
  const auto marks = svg_elements(on, "rect", "comparison");
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_EQ(marks[0]["y"], "200");  // row 4: 110 + 3 x 30
  EXPECT_EQ(marks[0]["height"], "30");
  const auto bars = svg_elements(on, "rect", "bar");
  // L0 is -75 and W is 250, so zero lies at 140 + 75 / 250 x 600 = 320. Step 1 (-75) runs 180 up
  // to it, step 11 (175) runs 420 from it, and step 4 compared with itself is 0.
  EXPECT_EQ(bars[0]["x"], "140");
  EXPECT_EQ(bars[0]["width"], "180");
  EXPECT_EQ(bars[3]["x"], "320");
  EXPECT_EQ(bars[3]["width"], "0");
  EXPECT_EQ(bars[10]["x"], "320");
  EXPECT_EQ(bars[10]["width"], "420");
  const auto values = svg_elements(on, "text", "value");
  EXPECT_EQ(values[0].text, "-75.00");
  EXPECT_EQ(values[3].text, "0.00");
  EXPECT_EQ(values[3]["font-weight"], "bold");
  EXPECT_EQ(values[2].attributes.count("font-weight"), 0u);
  EXPECT_NE(on.find(">Comparison in Percentage with Cell (     5.0 )</text>"), std::string::npos);
}

TEST(ChartSvg, NumbersThatOutgrowTheFilesPicturesAreWrittenInFull) {
  // Steps 10000 to 20000 outgrow "####.#", values down to -1100000 "######.##": the files
  // mark those with '%', the picture writes them whole.
  SensitivityChart chart = chart_steps({63, 10000, 20000});
  for (int s = 1; s <= kChartSteps; ++s) chart.store.at(s, 13) = -100000.0f * float(s);
  // Compared with step 11 the values become percentages from about -91 to 0, which fit. This
  // picture therefore tests the step and cell numbers, and the large values need the second one,
  // without comparison.
  const std::string svg = picture(chart, ChartView{12, true, 11});
  EXPECT_FALSE(has_overflow_marker(svg)) << svg;
  const auto steps = svg_elements(svg, "text", "step");
  ASSERT_EQ(steps.size(), 11u);
  EXPECT_EQ(steps[0].text, "10000.0");
  EXPECT_EQ(steps[10].text, "20000.0");
  EXPECT_NE(svg.find(">Comparison in Percentage with Cell ( 20000.0 )</text>"), std::string::npos);

  const std::string shown = picture(chart, ChartView{});
  EXPECT_FALSE(has_overflow_marker(shown)) << shown;
  const auto values = svg_elements(shown, "text", "value");
  ASSERT_EQ(values.size(), 11u);
  EXPECT_EQ(values[0].text, "-100000.00");
  EXPECT_EQ(values[10].text, "-1100000.00");
  std::vector<std::string> marks;
  for (const auto& m : svg_elements(shown, "text", "scale")) marks.push_back(m.text);
  // The values are negative, so the scale ends in zero at the right and its first mark is the
  // lowest value, that of step 11.
  EXPECT_EQ(marks.front(), "-1100000.0");
}

TEST(ChartSvg, LabelsAreEscapedTextInUtf8) {
  LabelTables labels;
  labels.input[4 - 1] = "I  Rough <IRI> & more";
  // Bytes 82 and FD are é and ² in the DOS code page 437; they must come out as the UTF-8 pairs C3
  // A9 and C2 B2. The closing blanks are there to be trimmed.
  labels.result[13 - 1] = " Total \"cost\" & <fees> \x82t\xfd   ";
  const SensitivityChart chart = chart_of([](int s) { return float(s); });
  const std::string svg = picture(chart, ChartView{}, "Road <A> & B's  ", labels);
  const std::string caption =
      "Chart  12: Total &quot;cost&quot; &amp; &lt;fees&gt; \xc3\xa9t\xc2\xb2";
  // The caption appears twice, as the title element and as drawn text, and has to be escaped in
  // both places.
  EXPECT_NE(svg.find("<title>" + caption + "</title>"), std::string::npos);
  EXPECT_NE(svg.find(">" + caption + "</text>"), std::string::npos);
  EXPECT_NE(svg.find(">Road &lt;A&gt; &amp; B&apos;s</text>"), std::string::npos);
  // The "I  " before the name in the input label is left out here.
  EXPECT_NE(svg.find(">Steps: Rough &lt;IRI&gt; &amp; more</text>"), std::string::npos);
  EXPECT_TRUE(svg.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg "));
  EXPECT_TRUE(svg.ends_with("</svg>\n"));
}

}  // namespace
}  // namespace gux
