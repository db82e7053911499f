/*
 * Drives the chart browser with queued keys on an in-memory terminal, then checks the frames, the
 * view it leaves and the files it writes. Most tests browse a chart filled by hand, so the
 * expected numbers can be worked out without the cost model; the last one runs the whole command
 * with the model. The terminal keeps a frame for each key read and goes on counting across several
 * browses in one test, which is why frames are often picked by counting back from the last key.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "analyses/sensitivity_chart.h"
#include "core/string_sink.h"
#include "layouts/chart_files.h"
#include "model/cost_model.h"
#include "sensitivity/chart_browser.h"
#include "sensitivity/sensitivity_chart_command.h"
#include "support/data_sets.h"
#include "support/expected_screen.h"
#include "support/files_on_disk.h"
#include "support/scratch_directory.h"
#include "support/test_app.h"
#include "support/typed_keys.h"

namespace gux {
namespace {

namespace fs = std::filesystem;
using testing::ExpectedScreen;
using testing::typed;

constexpr Key kEsc = Key::chr(27);

// 61 characters with number signs at positions `from` to `to`.
std::string bar(int from, int to) {
  std::string text(61, ' ');
  // Positions count from 1. A range that ends before it starts, such as 1 to 0, leaves the text
  // blank, which is the bar of a zero value.
  for (int p = from; p <= to; ++p) text[size_t(p - 1)] = '#';
  return text;
}

// A chart laid out by hand: V(4) over the steps -30 to 30; chart 12 (R(13)) shows the
// step value itself, chart 5 (R(6)) ten times the step number.
SensitivityChart hand_chart() {
  // Eleven steps from -30 to 30 lie 6 apart, so step 6 falls on 0.
  SensitivityChart chart = chart_steps({4, -30, 30});
  for (int s = 1; s <= kChartSteps; ++s) {
    // A result number is one above its chart number, and steps count from 1 in both the axis
    // values and the store.
    chart.store.at(s, 13) = chart.x[size_t(s)];
    chart.store.at(s, 6) = float(10 * s);
  }
  return chart;
}

// Browses one hand-made chart. The chart, the files and the terminal's counters last through a
// test, while the view starts afresh with every browse.
class ChartScreen : public ::testing::Test {
 protected:
  ChartScreen() {
    app.data.title = "Chart road";
    ::unsetenv("GUX_PRINTER");
  }

  ChartView browse(const std::vector<Key>& keys) {
    // The keys are queued before the browser starts, with Esc at the end to close it. A key left
    // over would mean that it closed early or that a dialog took fewer keys than expected.
    for (Key k : keys) term.press(k);
    term.press(kEsc);
    ChartView view;
    browse_chart(app, chart, view);
    EXPECT_EQ(term.keys_left(), 0u);
    return view;
  }
  // Frames are numbered from 0, so this is the one seen by the last key read: after a browse, the
  // Esc that closes it.
  const Framebuffer& last_frame() const { return term.frame_at_key(term.keys_read() - 1); }
  std::string written(const ChartView& view, void (*write)(TextChannel&, const ChartPage&)) {
    StringSink sink;
    TextChannel out(sink, 132);
    // The expected bytes come from the layout writer itself. The save and print tests therefore
    // check which chart, view and writer the keys select, not the layout.
    write(out, {app.data.title, app.labels, chart, view});
    return sink.bytes();
  }

  testing::TestApp t;
  // These references point into t, so t has to be declared before them.
  App& app = t.app;
  MemoryTerminal& term = t.term;
  SensitivityChart chart = hand_chart();
  // The tests type bare file names and look for the files in this directory, so it must exist
  // before a browse starts.
  testing::ScratchDirectory dir;
};

TEST_F(ChartScreen, OnEntryShowsChartTwelveCellByCell) {
  browse({});
  ExpectedScreen e(testing::kWhiteOnBlack);
  e.put(1, 1, std::string(80, '\xC4'), 4, 0).put(1, 3, "\xB3 Sensitivity Chart \xB3", 15, 0);
  // The chart area is expected blank in black on black first; the later puts overwrite parts of
  // it, so their order matters.
  for (int row = 3; row <= 20; ++row) e.put(row, 1, std::string(80, ' '), 0, 0);
  e.put(23, 1, std::string(80, ' '), 0, 0);
  e.put(21, 1, " Press:    Esc - Return to main menu  P - Print  PgUp - Display previous chart  ",
        0, 15);
  e.put(22, 1, " L - List  G - Go  C  - Comparison switch  S - Save  PgDn - Display next chart  ",
        0, 15);
  const std::string v4 = label_piece(app.labels.input_label(4), 4, 63);
  e.put(3, 1, "Chart  12: " + label_piece(app.labels.result_label(13), 2, 61), 15, 0);
  e.put(5, 1, "       \xDA\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4 " + v4, 15, 0);
  e.put(6, 1, "       \xB3        \xDA\xC4 Predicted Values", 15, 0);
  e.put(7, 1, "       \xB3        \xB3   ", 15, 0);
  // The value in 9 positions and a blank, the shown value in 8 and a blank, then the bar
  // from zero at position 31 (-30 to 30 on 60 positions).
  const char* values[] = {"-30.0", "-24.0", "-18.0", "-12.0", "-6.0", "0.0",
                          "6.0",   "12.0",  "18.0",  "24.0",  "30.0"};
  // The span of 60 on 60 positions gives one position for each unit: -24 fills the 24 positions 7
  // to 30, and 12 fills 31 to 42. The 61st position stays blank.
  const std::string bars[] = {bar(1, 30),  bar(7, 30),  bar(13, 30), bar(19, 30),
                              bar(25, 30), bar(1, 0),   bar(31, 36), bar(31, 42),
                              bar(31, 48), bar(31, 54), bar(31, 60)};
  // Step s stands on screen row 7 + s, rows 8 to 18. The two value fields end in columns 10 and
  // 19, and the bar takes columns 20 to 80.
  for (int s = 1; s <= 11; ++s) {
    const std::string v = values[s - 1];
    e.put(7 + s, 1, std::string(9 - v.size(), ' ') + v + " ", 15, 0);
    e.put(7 + s, 11, std::string(8 - v.size(), ' ') + v + " ", 15, 0);
    e.put(7 + s, 20, bars[s - 1], 2, 0);
  }
  // The corners and ticks fall in columns 20, 34, 49, 64 and 79, at the quarters of the span.
  e.put(19, 1,
        std::string(19, ' ') + "\xC0" + std::string(13, '\xC4') + "\xC1" + std::string(14, '\xC4') +
            "\xC1" + std::string(14, '\xC4') + "\xC1" + std::string(14, '\xC4') + "\xD9",
        15, 0);
  // The labels are 8 wide. The last one starts in column 72, because the spacing of 15 used before
  // it would give 74 and run to column 81.
  e.put(20, 15, "   -30.0", 15, 0)
      .put(20, 29, "   -15.0", 15, 0)
      .put(20, 44, "     0.0", 15, 0)
      .put(20, 59, "    15.0", 15, 0)
      .put(20, 72, "    30.0", 15, 0);
  EXPECT_TRUE(testing::same_screen(e.frame, last_frame()));
}

TEST_F(ChartScreen, KeysMoveWithinTheirLimitsAndTheMatrixOnlyKeysDoNothing) {
  using namespace scan;
  struct Case {
    std::vector<Key> keys;
    int chart, step;
    bool comparison;
  };
  // Every case starts from chart 12, step 1, with the comparison off. Twelve Downs would lead to
  // step 13 but stop at 11, and a chart number outside 1 to 69 leaves the chart as it was.
  const std::vector<Case> cases = {
      {{Key::ext(kUp)}, 12, 1, false},
      {std::vector<Key>(12, Key::ext(kDown)), 12, 11, false},
      {{Key::ext(kHome), Key::ext(kPgUp)}, 1, 1, false},
      {{Key::ext(kEnd), Key::ext(kPgDn)}, 69, 1, false},
      {typed("G0\r"), 12, 1, false},
      {typed("G70\r"), 12, 1, false},
      {typed("g5\r"), 5, 1, false},
      {typed("c"), 12, 1, true},
      {{Key::ext(kLeft), Key::ext(kRight), Key::chr('T'), Key::chr('h')}, 12, 1, false},
  };
  for (const Case& c : cases) {
    const ChartView view = browse(c.keys);
    EXPECT_EQ(view.chart, c.chart) << c.keys.size();
    EXPECT_EQ(view.step, c.step) << c.keys.size();
    EXPECT_EQ(view.comparison, c.comparison) << c.keys.size();
  }
  // G asks on row 10, column 5.
  browse(typed("G5\r"));
  // The last four keys were G, 5, Enter and Esc, so three back from the count is the frame the 5
  // was typed on, with the question showing and the axis labels of row 20 cleared.
  const Framebuffer& asking = term.frame_at_key(term.keys_read() - 3);
  EXPECT_EQ(asking.text(10, 1, 37), "    Enter chart number to go (1-69): ");
  EXPECT_EQ(asking.text(20), std::string(80, ' '));
}

// Home and four PgDn lead to chart 5, and five Downs to step 6, on screen row 13.
TEST_F(ChartScreen, WithTheSwitchOnTheComparisonStepShowsZeroHighlightedWithoutABar) {
  // Chart 5 holds 10 s: compared with step 6 (60) the values run -83.3 to 83.3.
  browse({Key::ext(scan::kHome), Key::ext(scan::kPgDn), Key::ext(scan::kPgDn),
          Key::ext(scan::kPgDn), Key::ext(scan::kPgDn), Key::ext(scan::kDown),
          Key::ext(scan::kDown), Key::ext(scan::kDown), Key::ext(scan::kDown),
          Key::ext(scan::kDown), Key::chr('C')});
  const Framebuffer& f = last_frame();
  EXPECT_EQ(f.text(3, 1, 10), "Chart   5:");
  // The number in brackets is the step's value on the axis, -30 + 5 x 6 = 0, not the 60 that the
  // chart holds there.
  EXPECT_EQ(f.text(6, 8, 59),
            "\xB3        \xDA\xC4 Comparison in Percentage with Cell (     0.0 ) ");
  EXPECT_EQ(f.text(13, 11, 9), "     0.0 ");
  // The character is compared with itself, so this loop checks the colours alone; the text was
  // checked just above.
  for (int col = 11; col <= 19; ++col)
    EXPECT_EQ(f.at(13, col), (Cell{f.at(13, col).ch, 0, 15, false}));
  EXPECT_EQ(f.text(13, 20, 61), std::string(61, ' '));
  EXPECT_EQ(f.text(14, 11, 9), "    16.7 ");  // (70 - 60) x 100 / 60
  EXPECT_EQ(f.at(14, 11), (Cell{' ', 15, 0, false}));
  EXPECT_EQ(f.text(14, 20, 61), bar(31, 36));  // 16.7 of a span of 166.7: 6 positions
  // Step 5 holds 50, which is -16.7 percent: the same six positions, to the left of zero.
  EXPECT_EQ(f.text(12, 20, 61), bar(25, 30));
  std::string legend = " Up, Down arrows - Change comparison cell";
  legend.resize(80, ' ');
  EXPECT_EQ(f.text(23), legend);
  EXPECT_EQ(f.at(23, 1), (Cell{' ', 0, 15, false}));
}

TEST_F(ChartScreen, SSavesTheDelimitedChartFileAndPPrintsTheChart) {
  // The S is the command and C.CSV the name, so frame 1 is the prompt as the first letter of the
  // name is read.
  browse(typed("SC.CSV\r"));
  EXPECT_EQ(term.frame_at_key(1).text(10, 1, 44), "Chart to be saved (delimited ASCII format): ");
  EXPECT_EQ(term.frame_at_key(1).text(20), std::string(80, ' '));
  EXPECT_EQ(testing::read_bytes(dir / "C.CSV"), written({}, write_delimited_chart_file));

  testing::write_bytes(dir / "C.CSV", "keep");
  // The second Enter answers the replace question, which also sounds the one beep counted below.
  browse(typed("SC.CSV\r\r"));  // an empty answer keeps it
  EXPECT_EQ(testing::read_bytes(dir / "C.CSV"), "keep");
  EXPECT_EQ(term.beeps, 1);

  browse(typed("p"));
  EXPECT_EQ(testing::read_bytes(dir / "GUX.PRN"), written({}, write_chart_printout));
}

// A save that fails once the continuing handling is armed: the error screen, then the
// chart with its key legend drawn again over the rows the error screen took.
TEST_F(ChartScreen, AfterAFailedSaveTheKeyLegendIsDrawnAgain) {
  // Armed by hand, so that the failure is shown inside the browser instead of being thrown out of
  // it.
  app.shell.error_policy = ErrorPolicy::kContinuing;
  browse(typed("Sno-such-dir/c.csv\r\r"));
  // The second Enter dismisses the error screen, and Esc follows it; two back is therefore the
  // frame with the error still showing.
  const Framebuffer& error = term.frame_at_key(term.keys_read() - 2);
  EXPECT_EQ(error.text(21, 3, 26), "  Error --> File not found");
  const std::string legend1 =
      " Press:    Esc - Return to main menu  P - Print  PgUp - Display previous chart  ";
  const std::string legend2 =
      " L - List  G - Go  C  - Comparison switch  S - Save  PgDn - Display next chart  ";
  EXPECT_EQ(last_frame().text(21), legend1);
  EXPECT_EQ(last_frame().text(22), legend2);
  EXPECT_EQ(last_frame().at(21, 1), (Cell{' ', 0, 15, false}));
  EXPECT_EQ(last_frame().text(3, 1, 10), "Chart  12:");
}

// Enter alone at the file prompt: back on the chart, nothing tried or armed.
TEST_F(ChartScreen, AnEmptyNameReturnsToTheChartAndArmsNothing) {
  browse(typed("S\r"));
  EXPECT_TRUE(fs::is_empty(dir.path()));
  EXPECT_EQ(app.shell.error_policy, ErrorPolicy::kMain);
  EXPECT_EQ(last_frame().text(3, 1, 10), "Chart  12:");
}

TEST_F(ChartScreen, TheListHasTheChartsCaption) {
  // Key 0 is the L, and the six Enters, keys 1 to 6, each see one page. Twelve rows to a page from
  // row 5 put chart 69 on row 14 of the sixth.
  browse({Key::chr('L'), Key::chr(13), Key::chr(13), Key::chr(13), Key::chr(13), Key::chr(13),
          Key::chr(13)});
  EXPECT_EQ(term.frame_at_key(1).text(3, 1, 27), " The available charts are: ");
  EXPECT_EQ(term.frame_at_key(6).text(14, 1, 4), " 69 ");
}

TEST(ChartCommand, RunsElevenStepsUnderTheWorkingNoticeAndEscPutsEverythingBack) {
  testing::TestApp t;
  testing::ScratchDirectory dir;
  testing::Road road;
  road.curvature = 100;
  t.app.data = testing::vehicle_on_road(5, road);
  t.app.data.v(85) += 1;  // typed over the class default: leaving keeps it
  // The results must belong to the changed inputs before the copy is taken, or the comparison
  // after the command would prove nothing.
  run_cost_model(t.app.data.v, t.app.data.r);
  const DataSet before = t.app.data;
  // The list number 5 stands for V(8), followed by the ends of its range, 0 and 300.
  for (const char* a : {"5", "0", "300"}) t.term.type(a).enter();
  t.term.press(Key::ext(scan::kEnd)).press(kEsc);
  sensitivity_chart(t.app);
  EXPECT_EQ(t.term.keys_left(), 0u);
  EXPECT_EQ(t.app.data.v, before.v);
  EXPECT_EQ(t.app.data.r, before.r);
  bool seen = false;
  const std::string v8 = label_piece(t.app.labels.input_label(8), 4, 63);
  // No key is read while the model runs, so the notice has to be looked for among the presented
  // frames. The value 300.00 marks the last of the eleven steps.
  for (const Framebuffer& f : t.term.presented) {
    if (f.text(11, 20, 36) == "  Working... Just a moment, please. " &&
        f.text(20, 70, 8) == "  300.00") {
      seen = true;
      EXPECT_EQ(f.text(20, 1, int(v8.size())), v8);
    }
  }
  EXPECT_TRUE(seen);
  EXPECT_EQ(t.term.frame_at_key(t.term.keys_read() - 1).text(3, 1, 10), "Chart  69:");
}

}  // namespace
}  // namespace gux
