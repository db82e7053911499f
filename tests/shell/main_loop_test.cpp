/*
 * Tests how the main loop turns menu keys into commands, page changes and help, and how it
 * recovers when a command fails. Some tests call dispatch directly with a prepared choice; others
 * queue keys and run whole cycles, in which the page is drawn, the menu read and the choice
 * dispatched until quit is set. Most use an app whose commands only record that they ran, while
 * those about real behaviour register the shell's own commands. Frames are looked up by the number
 * of the key read at that moment, so adding a key to a script shifts the numbers after it.
 */
#include "shell/main_loop.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/failure.h"
#include "platform/memory_terminal.h"
#include "platform/screen.h"
#include "shell/app.h"
#include "shell/command_table.h"
#include "shell/shell_commands.h"
#include "support/expected_screen.h"
#include "support/printed_case_name.h"
#include "support/test_app.h"

namespace gux {
namespace {

using testing::ExpectedScreen;
using testing::same_screen;

// An app whose commands, registered as the shell registers them (Load as the file
// commands do), only record that they ran; Q ends the loop. Help records "H" and the key.
struct LoopApp {
  MemoryTerminal term;
  Screen screen{term};
  App app{screen};
  CommandTable commands;
  std::map<std::string, int> runs;

  LoopApp() {
    app.labels.input.fill("*");
    app.labels.result.fill("*");
    add_shell_commands(commands);
    // The true marks Load as refused on the result pages, the rule the mode tests check.
    commands.commands['L'] = {nullptr, true};
    for (char letter : std::string("DISRFGMLTNC")) {
      // Only the callable is replaced, so the input-only mark set at registration is kept and the
      // tests see the real rule for each letter.
      commands.commands[letter].run = [this, letter](App&) { ++runs[std::string(1, letter)]; };
    }
    commands.commands['Q'].run = [this](App& a) {
      // Looking up a name that is not in the map adds it with a count of 0. Commands that never
      // ran therefore compare equal to 0, but a check that the map is empty must come before such
      // a lookup.
      ++runs["Q"];
      a.shell.quit = true;
    };
    commands.help = [this](App&, const HelpRequest& request) {
      ++runs["H" + std::to_string(request.function_key)];
      last_help = request;
    };
  }
  HelpRequest last_help;
};

// The field that does not apply to the kind of choice is set to zero, here the number and in the
// next two functions the letter.
MenuChoice command(char letter) {
  return {MenuChoice::Kind::kCommand, letter, 0};
}
MenuChoice page(int number) {
  return {MenuChoice::Kind::kPage, 0, number};
}
MenuChoice help_key(int number) {
  return {MenuChoice::Kind::kHelp, 0, number};
}

struct ModeRuleCase {
  char command;
  DisplayMode mode;
  bool runs;
};

// Shown in the test names instead of the case's bytes.
void PrintTo(const ModeRuleCase& c, std::ostream* os) {
  *os << "command=" << '\'' << c.command << '\'' << " "
      << "mode=" << static_cast<int>(c.mode) << " "
      << "runs=" << c.runs;
}

class InputModeOnly : public ::testing::TestWithParam<ModeRuleCase> {};

TEST_P(InputModeOnly, ModifyLoadClearAndInputOnlyBeepOnResultPages) {
  const ModeRuleCase& c = GetParam();
  LoopApp l;
  l.app.shell.mode = c.mode;
  dispatch(l.app, l.commands, command(c.command));
  EXPECT_EQ(l.runs[std::string(1, c.command)], c.runs ? 1 : 0);
  // A refused command gives exactly one beep, and one that runs gives none, so refusal is neither
  // silent nor doubled.
  EXPECT_EQ(l.term.beeps, c.runs ? 0 : 1);
  EXPECT_EQ(l.app.shell.mode, c.mode);
}

constexpr DisplayMode kIn = DisplayMode::kInput;
constexpr DisplayMode kRes = DisplayMode::kResults;

// Modify, Load, Clear and Input are tried in both modes because the mode decides about them. The
// other letters are tried only on the result pages, where a wrong input-only mark would show.
INSTANTIATE_TEST_SUITE_P(
    Dispatch, InputModeOnly,
    ::testing::Values(ModeRuleCase{'M', kRes, false}, ModeRuleCase{'L', kRes, false},
                      ModeRuleCase{'C', kRes, false}, ModeRuleCase{'I', kRes, false},
                      ModeRuleCase{'M', kIn, true}, ModeRuleCase{'L', kIn, true},
                      ModeRuleCase{'C', kIn, true}, ModeRuleCase{'I', kIn, true},
                      ModeRuleCase{'G', kRes, true}, ModeRuleCase{'S', kRes, true},
                      ModeRuleCase{'N', kRes, true}, ModeRuleCase{'D', kRes, true},
                      ModeRuleCase{'T', kRes, true}, ModeRuleCase{'R', kRes, true}),
    gux_test::PrintedCaseName());

TEST(Dispatch, FunctionKeysReachTheHelp) {
  LoopApp l;
  l.app.shell.mode = kRes;
  l.app.shell.menu_row = 2;
  l.app.shell.menu_col = 2;  // Modify, which itself refuses the result pages
  dispatch(l.app, l.commands, help_key(5));
  EXPECT_EQ(l.runs["H5"], 1);
  EXPECT_EQ(l.last_help.function_key, 5);
  // A second key on the same app shows that the number passed on is that of the latest key, not
  // the one stored first.
  dispatch(l.app, l.commands, help_key(1));
  EXPECT_EQ(l.last_help.function_key, 1);
  EXPECT_EQ(l.term.beeps, 0);
}

struct PageRequestCase {
  const char* behaviour;
  DisplayMode mode;
  int page;
  int input_page, result_page;  // after; both start at 2
};

// Shown in the test names instead of the case's bytes.
void PrintTo(const PageRequestCase& c, std::ostream* os) {
  *os << c.behaviour;
}

class PageRequests : public ::testing::TestWithParam<PageRequestCase> {};

TEST_P(PageRequests, SetTheCurrentPageOfTheDisplayMode) {
  const PageRequestCase& c = GetParam();
  LoopApp l;
  l.app.shell.mode = c.mode;
  // Both pages start at 2, a number none of the requests asks for, so a page that moved can be
  // told from one that stayed.
  l.app.shell.input_page = 2;
  l.app.shell.result_page = 2;
  dispatch(l.app, l.commands, page(c.page));
  EXPECT_EQ(l.app.shell.input_page, c.input_page);
  EXPECT_EQ(l.app.shell.result_page, c.result_page);
  EXPECT_EQ(l.app.shell.mode, c.mode);
  EXPECT_EQ(l.term.beeps, 0);
  EXPECT_TRUE(l.runs.empty());
}

// Result pages end at 6, so 7 and 9 are ignored there without a beep, while 9 is accepted for the
// inputs. A request changes only the page of the current mode and leaves the other one at 2.
INSTANTIATE_TEST_SUITE_P(
    Dispatch, PageRequests,
    ::testing::Values(PageRequestCase{"NineOnInputsShowsInputPageNine", kIn, 9, 9, 2},
                      PageRequestCase{"OneOnInputsShowsInputPageOne", kIn, 1, 1, 2},
                      PageRequestCase{"SixOnResultsShowsResultPageSix", kRes, 6, 2, 6},
                      PageRequestCase{"OneOnResultsShowsResultPageOne", kRes, 1, 2, 1},
                      PageRequestCase{"SevenOnResultsChangesNothing", kRes, 7, 2, 2},
                      PageRequestCase{"NineOnResultsChangesNothing", kRes, 9, 2, 2}),
    [](const ::testing::TestParamInfo<PageRequestCase>& info) {
      // GoogleTest accepts only letters, digits and underscores in these names, so the behaviour
      // texts must be unique and written without blanks.
      return std::string(info.param.behaviour);
    });

TEST(Dispatch, ACommandOrFunctionKeyWithoutAnEntryOnlyBeeps) {
  LoopApp l;
  const ShellState before = l.app.shell;
  CommandTable empty;
  // Neither request finds an entry in the empty table, so an empty callable must be recognised
  // before it is called. The two beeps are one for each request.
  dispatch(l.app, empty, help_key(5));
  dispatch(l.app, empty, command('G'));
  EXPECT_EQ(l.term.beeps, 2);
  EXPECT_EQ(l.app.shell.mode, before.mode);
  EXPECT_EQ(l.app.shell.input_page, before.input_page);
}

TEST(MainLoop, RunsEachChosenCommandAndEndsWhenQuitIsSet) {
  LoopApp l;
  // The loop has to stop as soon as quit is set, without another read from the menu, so the t
  // after q stays in the queue.
  l.term.type("s").type("9").enter().type("q").type("t");
  run_main_loop(l.app, l.commands);
  // Enter chooses Save again: the hot key left the cursor there and 9 did not move it.
  EXPECT_EQ(l.runs["S"], 2);
  EXPECT_EQ(l.app.shell.input_page, 9);
  EXPECT_EQ(l.runs["Q"], 1);
  EXPECT_EQ(l.runs["T"], 0);  // never read: the loop ended at Q
  EXPECT_EQ(l.term.keys_left(), 1u);
}

TEST(MainLoop, EveryCycleDrawsThePageScreenOfTheCurrentPage) {
  LoopApp l;
  l.app.shell.mode = DisplayMode::kResults;
  l.app.shell.result_page = 3;
  // Five keys give five cycles, and a page change shows in the frame of the following key: 5 is
  // key 1, so page 5 first appears in frame 2.
  l.term.type("7").type("5").type("d").type("9").type("q");
  run_main_loop(l.app, l.commands);
  EXPECT_EQ(l.term.frame_at_key(0).text(4, 6, 14), "   Page :  3  ");
  EXPECT_EQ(l.term.frame_at_key(1).text(4, 6, 14), "   Page :  3  ");  // 7 changed nothing
  EXPECT_EQ(l.term.frame_at_key(2).text(4, 6, 14), "   Page :  5  ");
  EXPECT_EQ(l.term.frame_at_key(2).text(4, 51, 10), " RESULTS  ");
  // D is a recorded command here, so the mode stays; 9 is then refused on the results.
  EXPECT_EQ(l.term.frame_at_key(4).text(4, 6, 14), "   Page :  5  ");
}

TEST(MainLoop, DataShowsTheInputPagesAgainAtTheInputPageLastShown) {
  MemoryTerminal term;
  Screen screen(term);
  App app(screen);
  app.labels.input.fill("*");
  app.labels.result.fill("*");
  app.shell.mode = DisplayMode::kResults;
  app.shell.input_page = 5;
  app.shell.result_page = 3;
  CommandTable commands;
  // Uses the shell's own commands because the switch back to the input pages is what Data itself
  // does; the recording version would leave the mode alone.
  add_shell_commands(commands);
  // The real Quit asks for confirmation, so y and Enter are needed after q to let the loop end.
  term.type("d").type("q").type("y\r");
  run_main_loop(app, commands);

  EXPECT_EQ(term.frame_at_key(0).text(4, 51, 10), " RESULTS  ");
  EXPECT_EQ(term.frame_at_key(1).text(4, 6, 14), "   Page :  5  ");
  EXPECT_EQ(term.frame_at_key(1).text(4, 51, 11), "   INPUT   ");
  EXPECT_EQ(app.shell.result_page, 3);
  EXPECT_EQ(term.beeps, 0);
}

TEST(MainLoop, ResultModeRefusesLoadWithABeepAndTheLoopGoesOn) {
  LoopApp l;
  l.app.shell.mode = DisplayMode::kResults;
  // The q behind the refused l proves that the loop came round again after the beep.
  l.term.type("l").type("q");
  run_main_loop(l.app, l.commands);
  EXPECT_EQ(l.runs["L"], 0);
  EXPECT_EQ(l.runs["Q"], 1);
  EXPECT_EQ(l.term.beeps, 1);
}

TEST(MainLoop, AFailureShowsTheErrorScreenAndTheNextCycleStarts) {
  LoopApp l;
  int computes = 0;
  l.commands.commands['G'].run = [&](App& a) {
    ++computes;
    a.shell.input_page = 4;  // what the failed command had changed stays changed
    throw Failure(failure_code::kDivisionByZero);
  };
  // The keys are g for the failing command, Enter for the error screen and q for the next menu,
  // numbered 0 to 2 in the checks below.
  l.term.type("g").type("\r").type("q");
  run_main_loop(l.app, l.commands);

  EXPECT_EQ(computes, 1);
  EXPECT_EQ(l.term.beeps, 1);
  // Key 1 is read by the error screen.
  EXPECT_EQ(l.term.frame_at_key(1).text(21, 3, 49),
            " Error --> Division by zero.   Error number    11");
  EXPECT_EQ(l.term.frame_at_key(1).text(22, 20, 27), " Press <Enter> to continue ");
  // Key 2 is read by the main menu of the next cycle, on the page the command left.
  EXPECT_EQ(l.term.frame_at_key(2).text(4, 6, 14), "   Page :  4  ");
  EXPECT_EQ(l.term.frame_at_key(2).text(22, 4, 5), " GUX ");
  EXPECT_EQ(l.app.shell.menu_row, 1);  // Q moved the cursor to Quit
  EXPECT_EQ(l.runs["Q"], 1);
}

TEST(MainLoop, OtherExceptionsAreNotCaught) {
  LoopApp l;
  l.term.type("s");
  // Nothing is queued after s, so the menu of the second cycle finds no key and the terminal
  // throws. The loop handles a Failure but lets this type through to the caller.
  EXPECT_THROW(run_main_loop(l.app, l.commands), KeyScriptExhausted);
  EXPECT_EQ(l.runs["S"], 1);
}

struct LongAnswerCase {
  const char* behaviour;
  const char* command;  // the menu key and the answers before the long one
  std::string short_answer, long_answer;
  // An answer of 255 characters fills three rows of 80 and 15 columns more, so an echo that starts
  // on row 21 ends on row 24 and one from row 22 ends on row 25.
  int last_row;  // the row the long answer's echo reaches
};

void PrintTo(const LongAnswerCase& c, std::ostream* os) {
  *os << c.behaviour;
}

class LongAnswer : public ::testing::TestWithParam<LongAnswerCase> {};

// The echo of an answer of 255 characters runs past the menu box onto rows 24 and 25,
// which neither the page screen nor the menu box covers.
TEST_P(LongAnswer, LeavesNothingBehindOnTheMainScreenDrawnAfterTheCommand) {
  const LongAnswerCase& c = GetParam();
  testing::TestApp t;
  CommandTable commands;
  add_shell_commands(commands);
  const std::string command = c.command;
  // The command runs twice, first with a short answer whose following screen serves as the
  // reference. Both answers must have the same effect on the data, or the two main screens would
  // differ for another reason.
  t.term.type(command).type(c.short_answer).enter();
  t.term.type(command).type(c.long_answer).enter();
  t.term.type("q").type("y\r");
  run_main_loop(t.app, commands);

  // Counts the keys of the first command, its answer and Enter, which gives the index of the first
  // key read by the next menu. For Clear that is 1 + 1 + 1 = 3, and the same sum for the long
  // answer gives 3 + 1 + 255 + 1 = 260.
  const std::size_t before = command.size() + c.short_answer.size() + 1;
  const std::size_t after = before + command.size() + c.long_answer.size() + 1;
  ASSERT_EQ(c.long_answer.size(), 255u);
  // Key after - 1 is the Enter that closes the long answer, when the echo is complete. This
  // confirms that the text really reached the last row; without it, the blank rows checked next
  // would prove nothing.
  EXPECT_EQ(t.term.frame_at_key(after - 1).at(c.last_row, 1).ch, 'x');

  ExpectedScreen blank_rows;
  for (int row = 24; row <= 25; ++row) blank_rows.put(row, 1, std::string(80, ' '), 0, 0);
  EXPECT_TRUE(testing::same_rows(blank_rows.frame, t.term.frame_at_key(after), 24, 25));
  // The same main screen as after the same command with a short answer.
  EXPECT_TRUE(same_screen(t.term.frame_at_key(before), t.term.frame_at_key(after)));
}

INSTANTIATE_TEST_SUITE_P(MainLoop, LongAnswer,
                         ::testing::Values(LongAnswerCase{"ClearsQuestionFromRow21", "c", "n",
                                                          "n" + std::string(254, 'x'), 24},
                                           LongAnswerCase{"ModifysValuePromptFromRow22", "m1\r",
                                                          "0", "0" + std::string(254, 'x'), 25}),
                         [](const ::testing::TestParamInfo<LongAnswerCase>& info) {
                           return std::string(info.param.behaviour);
                         });

struct ExitCase {
  const char* behaviour;
  const char* typed;
  bool quits;
};

// Shown in the test names instead of the case's bytes.
void PrintTo(const ExitCase& c, std::ostream* os) {
  *os << c.behaviour;
}

class ExitPrompt : public ::testing::TestWithParam<ExitCase> {};

TEST_P(ExitPrompt, EndsOnlyOnAnAnswerBeginningWithY) {
  const ExitCase& c = GetParam();
  MemoryTerminal term;
  Screen screen(term);
  App app(screen);
  // A piece of page text outside the prompt area shows whether the prompt leaves the page alone
  // and whether quitting clears it.
  screen.print_at(10, 10, "page");
  term.type(c.typed);
  exit_prompt(app);

  ExpectedScreen asked;
  // The prompt area goes in before the question, which would otherwise be covered by it.
  asked.prompt_area();
  asked.put(21, 3, "Exit ZEM-GUX? (Y/N) ", 14, 0);
  asked.put(10, 10, "page", 7, 0);
  EXPECT_TRUE(same_screen(asked.frame, term.frame_at_key(0)));

  EXPECT_EQ(app.shell.quit, c.quits);
  EXPECT_EQ(term.keys_left(), 0u);
  if (c.quits) {
    // Quitting leaves a blank screen in colours 7 on 0, with no page text or prompt remaining,
    // while any other answer keeps the page.
    EXPECT_TRUE(same_screen(ExpectedScreen(Cell{' ', 7, 0, false}).frame, screen.frame()));
    EXPECT_EQ(screen.fg(), 7);
  } else {
    EXPECT_EQ(screen.frame().text(10, 10, 4), "page");
  }
}

// Only the first character after leading blanks decides, in either case: "  yes" quits, but "n y"
// does not although it contains a y. Enter alone counts as no.
INSTANTIATE_TEST_SUITE_P(
    MainLoop, ExitPrompt,
    ::testing::Values(ExitCase{"Yes", "yes\r", true}, ExitCase{"CapitalY", "Y\r", true},
                      ExitCase{"LeadingBlanksDropped", "  yes\r", true},
                      ExitCase{"No", "no\r", false}, ExitCase{"EnterAlone", "\r", false},
                      ExitCase{"X", "x\r", false}, ExitCase{"YAfterABlankWord", "n y\r", false}),
    [](const ::testing::TestParamInfo<ExitCase>& info) {
      return std::string(info.param.behaviour);
    });

}  // namespace
}  // namespace gux
