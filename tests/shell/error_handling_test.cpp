/*
 * Checks how a failure thrown by a program step reaches the user, against a terminal in memory
 * with scripted keys. Keys are queued first, then a step or handler runs, and the screen, cursor,
 * beeps and unread keys are compared with what is expected. Unarmed, run_step passes a failure on
 * to its caller; once armed, it shows the report, waits for Enter and lets the next step run.
 * Failures raised inside run_in_model escape run_step even when armed, and a special handling may
 * claim a failure before it is reported.
 */
#include "shell/error_handling.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/failure_messages.h"
#include "platform/colours.h"
#include "platform/memory_terminal.h"
#include "platform/screen.h"
#include "support/expected_screen.h"

namespace gux {
namespace {

constexpr Cell kMark{'X', 2, 1, false};  // what the screen held before the error

// The screen an error report should leave: everything as before except the prompt area
// and the texts of the report.
Framebuffer expected_error_screen(const std::string& row21, const std::string& typed = "") {
  // Starting from the mark rather than blank cells makes a stray write anywhere outside the report
  // show up as a difference.
  testing::ExpectedScreen e(kMark);
  e.prompt_area();
  // The texts go over the blanked prompt area, so they must be put after it. The prompt is 27
  // characters long from column 20, so typed text begins at column 47.
  e.put(21, 3, row21, colour::kWhite, colour::kBlack);
  e.put(22, 20, " Press <Enter> to continue " + typed, colour::blinking(colour::kYellow),
        colour::kBlack);
  return e.frame;
}

class ErrorHandling : public ::testing::Test {
 protected:
  // The members are already built when this body runs. Colours 2 on 1 and the letter X match
  // kMark, which the expected screens are filled with.
  ErrorHandling() {
    // Fill the screen so that the test sees which cells the error screen writes.
    screen.color(2, 1);
    for (int row = 1; row <= kScreenRows; ++row) screen.print_at(row, 1, std::string(80, 'X'));
    screen.locate(1, 1);
  }

  // Each member is built from the one before it, so the declaration order must stay as it is.
  MemoryTerminal term;
  Screen screen{term};
  App app{screen};
};

TEST(FailureMessage, EachListedCodeHasItsMessageBlanksIncluded) {
  struct Case {
    int code;
    const char* message;
  };
  // Leading blanks are part of the text: codes 11 and 25 have one, the other listed messages two.
  // The last five codes have no message and must give an empty string.
  const Case cases[] = {
      {5, "  Error --> Value out of range"},
      {6, "  Error --> Overflow"},
      {11, " Error --> Division by zero"},
      {13, "  Error --> Type mismatch"},
      {25, " Error --> Device fault"},
      {27, "  Error --> Printer not ready"},
      {53, "  Error --> File not found"},
      {61, "  Error --> Disk full"},
      {62, "  Error --> Input past end of file"},
      {64, "  Error --> Bad file name"},
      {67, "  Error --> To many files"},
      {68, "  Error --> Device unavailable"},
      {70, "  Error --> Disk write protect"},
      {71, "  Error --> Disk not ready"},
      {75, "  Error --> Access denied"},
      {0, ""},
      {7, ""},
      {52, ""},
      {63, ""},
      {76, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(failure_message_text(c.code), c.message) << c.code;
}

TEST_F(ErrorHandling, ErrorScreenShowsMessageAndNumberThenWaitsForEnter) {
  struct Case {
    int code;
    std::string row21;
  };
  // The number is right-aligned: 53 follows four blanks and 12345 follows one, six characters
  // either way. A code without a message leaves the row starting with the full stop.
  const Case cases[] = {
      {53, "  Error --> File not found.   Error number    53"},
      {11, " Error --> Division by zero.   Error number    11"},
      {62, "  Error --> Input past end of file.   Error number    62"},
      {63, ".   Error number    63"},
      {12345, ".   Error number 12345"},
  };
  for (const Case& c : cases) {
    // A fresh terminal and screen for each case keep key 0 and the beep count from carrying over.
    MemoryTerminal t;
    Screen s(t);
    s.color(2, 1);
    for (int row = 1; row <= kScreenRows; ++row) s.print_at(row, 1, std::string(80, 'X'));
    t.type("\r");
    show_error_screen(s, c.code);
    EXPECT_TRUE(testing::same_screen(expected_error_screen(c.row21), t.frame_at_key(0))) << c.code;
    // The same picture is expected after the return, so reading Enter must change nothing on the
    // screen.
    EXPECT_TRUE(testing::same_screen(expected_error_screen(c.row21), s.frame())) << c.code;
    EXPECT_EQ(t.cursor_at_key(0).row, 22);
    // Column 20 plus the 27 characters of the prompt.
    EXPECT_EQ(t.cursor_at_key(0).col, 47);
    // The report leaves bright white on black in force, not the 2 on 1 set before it.
    EXPECT_EQ(s.fg(), 15);
    EXPECT_EQ(s.bg(), 0);
    EXPECT_EQ(t.beeps, 0);
  }
}

TEST_F(ErrorHandling, ErrorScreenGoesOnOnlyAfterEnterAndDiscardsTheText) {
  // F1 leaves no trace in the echoed text, while the blank before Enter does, hence "ab " below.
  term.type("ab").press_ext(scan::kF1).type(" \r").type("z");
  show_error_screen(screen, 71);
  EXPECT_EQ(term.keys_left(), 1u);  // the key after Enter is left for the next screen
  EXPECT_TRUE(testing::same_screen(
      expected_error_screen("  Error --> Disk not ready.   Error number    71", "ab "),
      screen.frame()));
}

TEST_F(ErrorHandling, MainHandlingBeepsOnceAndShowsTheErrorScreen) {
  term.type("\r");
  main_error_handling(app, Failure(53));
  EXPECT_EQ(term.beeps, 1);
  EXPECT_TRUE(testing::same_screen(
      expected_error_screen("  Error --> File not found.   Error number    53"), screen.frame()));
}

// A save written in place whose old contents could not be put back says so on the line
// under the message, under both handlings; the prompt moves down a row to make room.
TEST_F(ErrorHandling, AFileThatCouldNotBeRestoredIsSaidSoUnderTheMessage) {
  const Failure failure(61, FailureNote::kFileNotRestored);
  // The screen is not refilled between the passes, so the second one starts from the report of the
  // first.
  for (const bool armed : {false, true}) {
    term.type("\r");
    if (armed) {
      arm_continuing_handling(app);
      run_step(app, [&] { throw failure; });
    } else {
      main_error_handling(app, failure);
    }
    testing::ExpectedScreen e(kMark);
    e.prompt_area();
    // prompt_area blanks rows 21 and 22; the note pushes the prompt to row 23, which needs the
    // same 77 blanks.
    e.put(23, 2, std::string(77, ' '), 0, 0);
    e.put(21, 3, "  Error --> Disk full.   Error number    61", colour::kWhite, colour::kBlack);
    e.put(22, 3, "  The file could not be restored: it may hold part of the new data.",
          colour::kWhite, colour::kBlack);
    e.put(23, 20, " Press <Enter> to continue ", colour::blinking(colour::kYellow), colour::kBlack);
    EXPECT_TRUE(testing::same_screen(e.frame, screen.frame())) << armed;
  }
}

TEST_F(ErrorHandling, MainHandlingNamesADeviceFault) {
  term.type("\r");
  main_error_handling(app, Failure(25));
  // Reads 23 cells, the exact length of the message, and leaves out the error number after it.
  EXPECT_EQ(screen.frame().text(21, 3, 23), " Error --> Device fault");
}

TEST_F(ErrorHandling, UnarmedStepsPassTheFailureOnWithoutAnyScreen) {
  const Framebuffer before = screen.frame();
  try {
    run_step(app, [] { throw Failure(27); });
    FAIL() << "the failure did not propagate";
  } catch (const Failure& f) {
    EXPECT_EQ(f.code(), 27);
  }
  EXPECT_EQ(screen.frame(), before);
  // No key is read, so nothing waited for Enter.
  EXPECT_EQ(term.keys_read(), 0u);
  EXPECT_EQ(term.beeps, 0);
}

// A table of four lines whose third line fails to print.
TEST_F(ErrorHandling, ArmedStepShowsTheFailureAndTheOperationGoesOnWithTheNextStep) {
  arm_continuing_handling(app);
  term.type("\r");
  std::vector<int> written;
  for (int line = 1; line <= 4; ++line)
    run_step(app, [&] {
      if (line == 3) throw Failure(27);
      written.push_back(line);
    });
  EXPECT_EQ(written, (std::vector<int>{1, 2, 4}));
  // The armed handling is silent, whereas main_error_handling beeps once.
  EXPECT_EQ(term.beeps, 0);
  EXPECT_EQ(term.keys_left(), 0u);
  EXPECT_TRUE(testing::same_screen(
      expected_error_screen("  Error --> Printer not ready.   Error number    27"),
      term.frame_at_key(0)));
}

TEST_F(ErrorHandling, ArmedHandlingStaysInForceForTheRestOfTheRun) {
  arm_continuing_handling(app);
  // Arming again must neither fail nor switch the handling back.
  arm_continuing_handling(app);
  // One Enter for each of the two reports.
  term.type("\r\r");
  run_step(app, [] { throw Failure(61); });
  run_step(app, [] { throw Failure(70); });
  EXPECT_EQ(app.shell.error_policy, ErrorPolicy::kContinuing);
  EXPECT_EQ(term.keys_left(), 0u);
  EXPECT_EQ(screen.frame().text(21, 3, 30), "  Error --> Disk write protect");
}

TEST_F(ErrorHandling, ArmedHandlingShowsADeviceFaultByNumberAlone) {
  arm_continuing_handling(app);
  term.type("\r");
  // Code 25 has a message in the table, and main_error_handling shows it, but the armed report
  // leaves it out.
  run_step(app, [] { throw Failure(25); });
  EXPECT_TRUE(
      testing::same_screen(expected_error_screen(".   Error number    25"), screen.frame()));
}

TEST_F(ErrorHandling, ModelFailuresEndTheOperationEvenWhenArmed) {
  arm_continuing_handling(app);
  const Framebuffer before = screen.frame();
  bool next_step_ran = false;
  try {
    // run_in_model turns the Failure into a ModelFailure with the same code, which run_step does
    // not absorb.
    run_step(app, [] { run_in_model([] { throw Failure(11); }); });
    next_step_ran = true;
    FAIL() << "a model failure was passed over";
  } catch (const ModelFailure& f) {
    EXPECT_EQ(f.code(), 11);
  }
  EXPECT_FALSE(next_step_ran);
  EXPECT_EQ(screen.frame(), before);
  EXPECT_EQ(term.keys_read(), 0u);
}

TEST_F(ErrorHandling, ModelFailuresGetThroughNestedSteps) {
  arm_continuing_handling(app);
  EXPECT_THROW(
      run_step(app, [&] { run_step(app, [] { run_in_model([] { throw Failure(6); }); }); }),
      ModelFailure);
}

TEST(RunInModel, LetsResultsThroughAndMarksFailuresKeepingTheirCode) {
  int runs = 0;
  run_in_model([&] { ++runs; });
  EXPECT_EQ(runs, 1);
  for (int code : {5, 6, 11}) {
    try {
      run_in_model([code] { throw Failure(code); });
      FAIL() << code;
    } catch (const ModelFailure& f) {
      EXPECT_EQ(f.code(), code);
    }
  }
}

TEST_F(ErrorHandling, SpecialHandlingTakesTheFailuresItClaims) {
  arm_continuing_handling(app);
  std::vector<int> offered;
  // Returning true claims the failure, so no report appears; returning false leaves it to the
  // armed handling.
  const SpecialHandling missing_vehicle_file = [&](App&, const Failure& f) {
    offered.push_back(f.code());
    return f.code() == 53 || f.code() == 64;
  };
  const Framebuffer before = screen.frame();
  run_step(
      app, [] { throw Failure(53); }, missing_vehicle_file);
  run_step(
      app, [] { throw Failure(64); }, missing_vehicle_file);
  EXPECT_EQ(screen.frame(), before);
  EXPECT_EQ(term.keys_read(), 0u);

  // Enter is queued just now because 61 is the first code the handling declines, and its report
  // waits for a key.
  term.type("\r");
  run_step(
      app, [] { throw Failure(61); }, missing_vehicle_file);
  EXPECT_EQ(offered, (std::vector<int>{53, 64, 61}));
  EXPECT_EQ(screen.frame().text(21, 3, 21), "  Error --> Disk full");
}

TEST_F(ErrorHandling, SpecialHandlingIsNotAskedBeforeArming) {
  bool asked = false;
  EXPECT_THROW(
      run_step(
          app, [] { throw Failure(53); }, [&](App&, const Failure&) { return asked = true; }),
      Failure);
  EXPECT_FALSE(asked);
}

}  // namespace
}  // namespace gux
