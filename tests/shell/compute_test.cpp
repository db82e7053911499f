/*
 * Checks the compute command from its gate to its outcome: complete input runs the cost model and
 * switches to the result pages, while missing input shows one or two notes and returns to the
 * input pages with the old results intact. The fixture starts from a complete data set, and the
 * tests spoil single inputs before calling the command. Notes wait for a key, so the count of keys
 * read tells whether a note appeared and the frame stored at that key tells which one.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/defaults_table.h"
#include "model/cost_model.h"
#include "platform/failure.h"
#include "platform/memory_terminal.h"
#include "shell/app.h"
#include "shell/shell_commands.h"
#include "support/data_sets.h"
#include "support/printed_case_name.h"

namespace gux {
namespace {

// Which note a frame shows, by the text of its row 9.
std::string note_on(const Framebuffer& frame) {
  // Twelve columns are enough to tell the notes apart; other text is returned as it stands, so a
  // failed comparison prints what was on the row.
  std::string row9 = frame.text(9, 1, 12);
  if (row9 == "The vehicle ") return "incomplete";
  if (row9 == " If you want") return "speed";
  return "none: " + row9;
}

class Compute : public ::testing::Test {
 protected:
  // Every input the model needs, and results left from an earlier run.
  void SetUp() override {
    app.data = testing::complete_data_set();
    // A recognisable old value in the results lets the tests tell a command that left them alone
    // from one that cleared or recomputed them.
    for (int i = 1; i <= kResultCount; ++i) app.data.r(i) = 7.5f;
    app.shell.result_page = 4;
  }

  MemoryTerminal term;
  Screen screen{term};
  App app{screen};
};

TEST_F(Compute, RunsTheModelAndShowsTheResultPageLastShown) {
  // Starts as a copy of the old results, so an entry the model does not write keeps 7.5 on both
  // sides of the comparison.
  ResultVector expected = app.data.r;
  run_cost_model(app.data.v, expected);
  const InputVector inputs = app.data.v;

  compute_command(app);

  EXPECT_EQ(app.data.r, expected);
  EXPECT_GT(app.data.r(12), 0);
  EXPECT_EQ(app.data.v, inputs);
  EXPECT_EQ(app.shell.mode, DisplayMode::kResults);
  EXPECT_EQ(app.shell.result_page, 4);
  EXPECT_EQ(term.keys_read(), 0u);
  EXPECT_EQ(term.beeps, 0);
}

TEST_F(Compute, AFixedSpeedWithASpeedRuns) {
  app.data.v(102) = 1;
  app.data.v(103) = 40;

  compute_command(app);

  EXPECT_EQ(app.shell.mode, DisplayMode::kResults);
  EXPECT_EQ(term.keys_read(), 0u);
}

struct MissingCase {
  const char* behaviour;
  int index;  // the input set to 0; 0 for the chosen class
};

void PrintTo(const MissingCase& c, std::ostream* os) {
  *os << c.behaviour;
}

class ComputeWithMissingInput : public Compute,
                                public ::testing::WithParamInterface<MissingCase> {};

TEST_P(ComputeWithMissingInput, ShowsTheIncompleteInputNoteAndLeavesTheResults) {
  if (GetParam().index == 0) {
    app.data.chosen_class = 0;
  } else {
    app.data.v(GetParam().index) = 0;
  }
  // Starting on the result pages makes the return to the input pages visible; the input mode would
  // otherwise be there already.
  app.shell.mode = DisplayMode::kResults;
  const ResultVector before = app.data.r;
  term.enter();

  compute_command(app);

  EXPECT_EQ(note_on(term.frame_at_key(0)), "incomplete");
  EXPECT_EQ(term.keys_left(), 0u);
  EXPECT_EQ(app.data.r, before);
  EXPECT_EQ(app.shell.mode, DisplayMode::kInput);
}

INSTANTIATE_TEST_SUITE_P(Inputs, ComputeWithMissingInput,
                         ::testing::Values(MissingCase{"roughness V(4)", 4},
                                           MissingCase{"annual distance V(52)", 52},
                                           MissingCase{"annual hours V(53)", 53},
                                           MissingCase{"service life V(55)", 55},
                                           MissingCase{"vehicle price V(63)", 63},
                                           MissingCase{"no vehicle class chosen", 0}),
                         gux_test::PrintedCaseName());

TEST_F(Compute, AFixedSpeedWithoutASpeedShowsOnlyTheSpeedNote) {
  app.data.v(102) = 1;
  app.data.v(103) = 0;
  const ResultVector before = app.data.r;
  // A key other than Enter is enough to dismiss the speed note, since the one queued key is used
  // up and the command returns.
  term.type("x");

  compute_command(app);

  EXPECT_EQ(note_on(term.frame_at_key(0)), "speed");
  EXPECT_EQ(term.keys_left(), 0u);
  EXPECT_EQ(app.data.r, before);
  EXPECT_EQ(app.shell.mode, DisplayMode::kInput);
}

TEST_F(Compute, BothFailingTestsShowBothNotesIncompleteInputFirst) {
  app.data.v(4) = 0;
  app.data.v(102) = 1;
  app.data.v(103) = 0;
  app.shell.mode = DisplayMode::kResults;
  const ResultVector before = app.data.r;
  term.enter().enter();

  compute_command(app);

  // Stops the test here if there were fewer than two notes, because the next lines need a frame
  // for both key 0 and key 1.
  ASSERT_EQ(term.keys_read(), 2u);
  EXPECT_EQ(note_on(term.frame_at_key(0)), "incomplete");
  EXPECT_EQ(note_on(term.frame_at_key(1)), "speed");
  EXPECT_EQ(term.beeps, 2);
  EXPECT_EQ(app.data.r, before);
  EXPECT_EQ(app.shell.mode, DisplayMode::kInput);
}

TEST_F(Compute, AModelFailurePropagatesAndLeavesResultsAndDisplayMode) {
  // A class beyond the table reads its zero column: no mass, no power, no speed.
  DataSet& d = app.data;
  for (int i = 27; i <= 36; ++i) d.v(i) = 0;
  d.v(13) = 11;
  d.chosen_class = 11;
  // Has to run before the snapshot, so that what it changes in the data set is not taken for a
  // change made by the command.
  road_dependent_refresh(d);
  const ResultVector before = d.r;

  try {
    compute_command(app);
    FAIL() << "the model ran on a vehicle without mass or power";
  } catch (const Failure& f) {
    EXPECT_EQ(f.code(), failure_code::kDivisionByZero);
  }
  // The division by zero leaves no partly computed results behind: the vector is still the one
  // from the snapshot.
  EXPECT_EQ(d.r, before);
  EXPECT_EQ(app.shell.mode, DisplayMode::kInput);
  EXPECT_EQ(term.keys_read(), 0u);
}

}  // namespace
}  // namespace gux
