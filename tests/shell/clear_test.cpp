/*
 * Runs the clear command once for each typed answer and checks the question on screen, then the
 * data set. Every case starts from the same filled application state, copied before the call, so a
 * refusal can be compared with it and a yes with empty values. Labels, display mode and page
 * numbers must come out the same either way.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/memory_terminal.h"
#include "shell/app.h"
#include "shell/shell_commands.h"
#include "support/expected_screen.h"
#include "support/printed_case_name.h"

namespace gux {
namespace {

// The answer holds the raw keys, with the Enter that ends it as \r.
struct ClearCase {
  const char* answer;
  bool clears;
};

// GoogleTest finds this by argument-dependent lookup and prints the case with it; Enter is spelled
// out to stay readable.
void PrintTo(const ClearCase& c, std::ostream* os) {
  for (const char* a = c.answer; *a != '\0'; ++a)
    *os << (*a == '\r' ? "<Enter>" : std::string(1, *a));
}

class ClearCommand : public ::testing::TestWithParam<ClearCase> {
 protected:
  void SetUp() override {
    app.data.title = "Paved road, class 4";
    // Each element gets its own nonzero value, so one left uncleared or changed by a refusal shows
    // up.
    for (int i = 1; i <= kInputCount; ++i) app.data.v(i) = float(i);
    for (int i = 1; i <= kResultCount; ++i) app.data.r(i) = float(-i);
    app.data.chosen_class = 4;
    app.labels.input[0] = "*ROAD";
    app.shell.input_page = 5;
    app.shell.result_page = 3;
  }

  // Declared in this order because the screen is built on the terminal and the app on the screen.
  MemoryTerminal term;
  Screen screen{term};
  App app{screen};
};

TEST_P(ClearCommand, AsksAndEmptiesTheDataSetOnlyOnYes) {
  const DataSet before = app.data;
  term.type(GetParam().answer);

  clear_command(app);

  testing::ExpectedScreen expected;
  expected.prompt_area().put(21, 3, "Are you sure? (Y/N) ", 14, 0);
  EXPECT_TRUE(testing::same_screen(expected.frame, term.frame_at_key(0)));
  EXPECT_EQ(term.keys_left(), 0u);
  if (GetParam().clears) {
    EXPECT_EQ(app.data.title, "");
    EXPECT_EQ(app.data.v, InputVector{});
    EXPECT_EQ(app.data.r, ResultVector{});
    EXPECT_EQ(app.data.chosen_class, 0);
  } else {
    EXPECT_EQ(app.data.title, before.title);
    EXPECT_EQ(app.data.v, before.v);
    EXPECT_EQ(app.data.r, before.r);
    EXPECT_EQ(app.data.chosen_class, before.chosen_class);
  }
  EXPECT_EQ(app.labels.input[0], "*ROAD");
  EXPECT_EQ(app.shell.mode, DisplayMode::kInput);
  EXPECT_EQ(app.shell.input_page, 5);
  EXPECT_EQ(app.shell.result_page, 3);
}

// The first character that is not a blank decides: "  y" clears, " ny" does not, nor does Enter
// alone.
INSTANTIATE_TEST_SUITE_P(Answers, ClearCommand,
                         ::testing::Values(ClearCase{"y\r", true}, ClearCase{"Y\r", true},
                                           ClearCase{"yes\r", true}, ClearCase{"  y\r", true},
                                           ClearCase{"\r", false}, ClearCase{"n\r", false},
                                           ClearCase{"no\r", false}, ClearCase{"x\r", false},
                                           ClearCase{" ny\r", false}),
                         gux_test::PrintedCaseName());

}  // namespace
}  // namespace gux
