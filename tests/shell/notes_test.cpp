/*
 * Tests the full-screen notes, the continue prompt and the vehicle message, which show a text and
 * wait for one key. Each test queues a single key other than Enter, calls the function, then
 * compares the frame recorded while it waited and the state it left. A count of zero keys left
 * shows that the key was consumed.
 */
#include "shell/notes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/memory_terminal.h"
#include "support/expected_screen.h"
#include "support/printed_case_name.h"

namespace gux {
namespace {

// Fills the screen with something for the notes to clear.
void scribble(Screen& screen) {
  // The odd colours matter as much as the text: a note that cleared without setting its own
  // colours would fail the comparison.
  screen.color(2, 4);
  for (int row = 1; row <= kScreenRows; ++row) screen.print_at(row, 1, std::string(79, '#'));
}

struct NoteCase {
  const char* behaviour;
  void (*note)(App&);
  // An empty string stands for a blank row and still moves the next text down, so the speed note's
  // third entry lands on row 9.
  std::vector<const char*> rows;  // from row 7, one per row
};

void PrintTo(const NoteCase& c, std::ostream* os) {
  *os << c.behaviour;
}

class Note : public ::testing::TestWithParam<NoteCase> {
 protected:
  MemoryTerminal term;
  Screen screen{term};
  App app{screen};
};

TEST_P(Note, ClearsTheScreenBeepsShowsItsTextAndWaitsForAnyKey) {
  scribble(screen);
  // Starts in results mode so that the check for input mode afterwards proves the note switches
  // it.
  app.shell.mode = DisplayMode::kResults;
  term.type("q");

  GetParam().note(app);

  testing::ExpectedScreen expected(testing::kWhiteOnBlack);
  int row = 7;
  for (const char* text : GetParam().rows) expected.put(row++, 1, text, 15, 0);
  expected.put(22, 20, " Press <Enter> to continue ", 0, 15);
  EXPECT_TRUE(testing::same_screen(expected.frame, term.frame_at_key(0)));
  EXPECT_EQ(term.beeps, 1);
  EXPECT_EQ(term.keys_left(), 0u);
  EXPECT_EQ(app.shell.mode, DisplayMode::kInput);
  EXPECT_EQ(screen.fg(), 15);
  EXPECT_EQ(screen.bg(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Notes, Note,
    ::testing::Values(
        NoteCase{"incomplete-input note",
                 incomplete_input_note,
                 {"Note:", "",
                  "The vehicle operating costs cannot be computed until all input pages are "
                  "filled.",
                  "", "Press F1 at the main screen for help."}},
        NoteCase{"speed note",
                 speed_note,
                 {"Note:", "",
                  " If you want to set the vehicle speed (Page 9, Item 4), make sure that the",
                  " vehicle speed (Page 9, Item 5) you adopt is greater that zero. "}}),
    gux_test::PrintedCaseName());

TEST(ContinuePrompt, ShowsItsLineOnRow23WaitsForAnyKeyAndClearsTheScreen) {
  MemoryTerminal term;
  Screen screen(term);
  screen.color(15, 0);
  screen.print_at(5, 1, "a table line");
  // An extended key, to show that the wait is not limited to plain characters.
  term.press_ext(scan::kF1);

  continue_prompt(screen);

  testing::ExpectedScreen before;
  before.put(5, 1, "a table line", 15, 0).put(23, 25, "  Press <Enter> to continue  ", 0, 15);
  EXPECT_TRUE(testing::same_screen(before.frame, term.frame_at_key(0)));
  EXPECT_EQ(term.keys_left(), 0u);
  // Clearing happens after the key: the table line is still in frame 0 but gone from the screen
  // now.
  EXPECT_TRUE(
      testing::same_screen(testing::ExpectedScreen(testing::kWhiteOnBlack).frame, screen.frame()));
  EXPECT_EQ(term.beeps, 0);
}

TEST(VehicleNotChosenMessage, ShowsTheErrorInThePromptAreaAndWaitsForAnyKey) {
  MemoryTerminal term;
  Screen screen(term);
  term.type(" ");

  vehicle_not_chosen_message(screen);

  testing::ExpectedScreen expected;
  expected.prompt_area()
      .put(21, 3, "Error -->  Select a vehicle in page 2 before using this option.", 14, 0)
      .put(22, 20, " Press <Enter> to continue ", 16 + 14, 0);
  EXPECT_TRUE(testing::same_screen(expected.frame, term.frame_at_key(0)));
  EXPECT_EQ(term.keys_left(), 0u);
  EXPECT_EQ(screen.fg(), 15);
  EXPECT_EQ(screen.bg(), 0);
}

}  // namespace
}  // namespace gux
