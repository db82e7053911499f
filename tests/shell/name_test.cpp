/*
 * Tests name_command, which edits the title in the app's data as a field of 75 characters on row
 * 22. Each test may set a title first, then queues keys ending in Enter or Esc, runs the command
 * and checks the title, in some cases with the frames and cursor states recorded at the key reads.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/failure.h"
#include "platform/memory_terminal.h"
#include "shell/app.h"
#include "shell/shell_commands.h"
#include "support/expected_screen.h"

namespace gux {
namespace {

class NameCommand : public ::testing::Test {
 protected:
  MemoryTerminal term;
  Screen screen{term};
  App app{screen};
};

// text may hold at most 75 characters: the subtraction is unsigned and would wrap for a longer
// one.
std::string padded(const std::string& text) {
  return text + std::string(75 - text.size(), ' ');
}

TEST_F(NameCommand, AsksForTheTitleAndEditsItPaddedOnRow22) {
  app.data.title = "Road A";
  term.enter();

  name_command(app);

  testing::ExpectedScreen expected;
  expected.prompt_area().put(21, 3, "Enter the title: ", 14, 0).put(22, 3, padded("Road A"), 14, 0);
  EXPECT_TRUE(testing::same_screen(expected.frame, term.frame_at_key(0)));
  EXPECT_EQ(term.cursor_at_key(0), (CursorState{22, 3, true}));
  // Enter alone still writes the title back, now with its trailing blanks.
  EXPECT_EQ(app.data.title, padded("Road A"));
  EXPECT_EQ(screen.cursor(), (CursorState{22, 2, false}));
}

TEST_F(NameCommand, TypingIntoAnEmptyTitleGivesTheTextAndBlanksTo75) {
  term.type("abc").enter();

  name_command(app);

  EXPECT_EQ(app.data.title, "abc" + std::string(72, ' '));
  // Key 3 is the Enter. Keys 0 to 2 have moved the cursor from column 3 to 6.
  EXPECT_EQ(term.cursor_at_key(3), (CursorState{22, 6, true}));
  EXPECT_EQ(term.clicks, 0);
}

TEST_F(NameCommand, EscKeepsTheEditedTitle) {
  app.data.title = "Old";
  term.type("New ").press(Key::chr(ascii::kEsc));

  name_command(app);

  // Typing inserts at the first column and pushes "Old" to the right.
  EXPECT_EQ(app.data.title, padded("New Old"));
}

TEST_F(NameCommand, AFullTitleLosesItsLastCharacterToAnInsertedOne) {
  const std::string full = "0123456789" + std::string(64, '-') + "Z";  // 75 characters
  app.data.title = full;
  term.type("x").enter();

  name_command(app);

  EXPECT_EQ(app.data.title, "x" + full.substr(0, 74));
}

TEST_F(NameCommand, ATitleLongerThan75CharactersFailsWithValueOutOfRangeAndStays) {
  const std::string loaded(76, 't');
  app.data.title = loaded;
  term.enter();

  try {
    name_command(app);
    // FAIL returns from the test and does not throw Failure, so the handler below cannot hide it.
    FAIL() << "the Name command accepted a 76-character title";
  } catch (const Failure& f) {
    EXPECT_EQ(f.code(), failure_code::kValueOutOfRange);
  }
  EXPECT_EQ(app.data.title, loaded);
  // The length is checked before any key is read, so the queued Enter stays unread.
  EXPECT_EQ(term.keys_read(), 0u);
}

}  // namespace
}  // namespace gux
