/*
 * Runs the whole start-up through run_gux against an in-memory terminal, and draws the intro
 * screen by itself for a closer look. A test writes the language files it needs into the current
 * directory, queues its keys and then calls run with the command-line words. Afterwards it checks
 * the exit status, the final screen and the frames the terminal kept along the way. Files and keys
 * must be in place before run is called, because it returns only when the program has ended.
 */
#include "shell/startup.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/memory_terminal.h"
#include "platform/screen.h"
#include "shell/command_table.h"
#include "shell/shell_commands.h"
#include "support/expected_screen.h"
#include "support/scratch_directory.h"
#include "support/test_app.h"

namespace gux {
namespace {

namespace fs = std::filesystem;
using testing::ExpectedScreen;
using testing::same_screen;

// A scratch current directory for one test, holding language files made from the
// shipped one; the previous current directory comes back at the end.
class StartUp : public ::testing::Test {
 protected:
  // A copy of the shipped GUX.EN under `name` whose first label reads `marker`, keeping
  // only the first `line_count` lines.
  void write_language_file(const std::string& name, const std::string& marker,
                           std::size_t line_count = 180) {
    std::vector<std::string> lines = testing::shipped_language_lines();
    // A failed ASSERT leaves this helper but not the test that called it. It guards the indexing
    // below, which is in bounds as long as line_count is at most 180.
    ASSERT_GE(lines.size(), 180u);
    // The asterisk takes the first character of the line, so the marker itself starts at the
    // second.
    lines[0] = "*" + marker;
    // Binary mode keeps the CR LF pairs exactly as written on every platform.
    std::ofstream out(name, std::ios::binary);
    for (std::size_t i = 0; i < line_count; ++i) out << lines[i] << "\r\n";
  }

  // Each call builds a fresh command table and hands back the program's exit status: 0 after a
  // confirmed exit, 1 after a fatal start-up error.
  int run(const std::vector<std::string>& args) {
    CommandTable commands;
    add_shell_commands(commands);
    return run_gux(screen, args, commands);
  }

  // Declared first, so it is destroyed last: the previous directory returns only after the screen
  // and the terminal are gone.
  testing::ScratchDirectory scratch_;
  MemoryTerminal term;
  // Holds on to term, which therefore has to be declared above it.
  Screen screen{term};
};

// The behaviour text becomes part of the test name, so it must be unique and made of letters and
// digits.
struct LanguageCase {
  const char* behaviour;
  std::vector<std::string> args;
  const char* marker;  // the first label of the file that must have been read
};

// Shown in the test names instead of the case's bytes.
void PrintTo(const LanguageCase& c, std::ostream* os) {
  *os << c.behaviour;
}

class LanguageCode : public StartUp, public ::testing::WithParamInterface<LanguageCase> {};

// Both files exist in every case, so a wrong choice shows up as the other file's marker and not as
// a start-up failure.
TEST_P(LanguageCode, ChoosesTheLanguageFileFromTheFirstWord) {
  const LanguageCase& c = GetParam();
  write_language_file("GUX.EN", "Read from GUX.EN");
  write_language_file("GUX.FR", "Read from GUX.FR");
  // The first key opens the exit prompt and the rest answers it. A whole word works here; the
  // tests below answer with y alone.
  term.type("q").type("yes\r");
  EXPECT_EQ(run(c.args), 0);
  // The main screen at the first key: input page 1, whose first line is the marker.
  EXPECT_EQ(term.frame_at_key(0).text(6, 2, 16), c.marker);
  EXPECT_EQ(term.frame_at_key(0).text(4, 6, 14), "   Page :  1  ");
  EXPECT_EQ(term.frame_at_key(0).text(21, 4, 6), " Data ");
}

INSTANTIATE_TEST_SUITE_P(
    StartUp, LanguageCode,
    ::testing::Values(LanguageCase{"NoArgumentReadsGuxEn", {}, "Read from GUX.EN"},
                      LanguageCase{"FrAndExtraReadGuxFr", {"fr", "extra"}, "Read from GUX.FR"},
                      LanguageCase{"TheCodeIsTakenInUpperCase", {"Fr"}, "Read from GUX.FR"},
                      LanguageCase{
                          "OnlyBlanksAndTabsCountAsNoArgument", {" \t  "}, "Read from GUX.EN"}),
    [](const ::testing::TestParamInfo<LanguageCase>& info) {
      return std::string(info.param.behaviour);
    });

TEST_F(StartUp, TheExitPromptEndsWithAClearedLightGreyScreenAndStatusZero) {
  write_language_file("GUX.EN", "English");
  term.type("Q").type("y\r");
  EXPECT_EQ(run({}), 0);
  // Colour 7 on 0 in every cell: neither the main screen nor the exit prompt may leave anything
  // behind.
  EXPECT_TRUE(same_screen(ExpectedScreen(Cell{' ', 7, 0, false}).frame, screen.frame()));
  EXPECT_EQ(term.keys_left(), 0u);
}

// The intro is held by a linger and not by a key press: the frame at the first key already shows
// the main screen's title.
TEST_F(StartUp, TheIntroStaysInViewBeforeTheMainScreen) {
  write_language_file("GUX.EN", "English");
  term.type("q").type("y\r");
  EXPECT_EQ(run({}), 0);
  EXPECT_EQ(term.lingers, 1);
  EXPECT_EQ(term.lingered_frame.text(23, 20, 35), " Working... Just a moment, please. ");
  EXPECT_EQ(term.frame_at_key(0).text(1, 1, 20), " VELOMAR version 4.0");
}

// GUX.EN is present on purpose: asking for a language that is not there must not fall back to it.
TEST_F(StartUp, AMissingLanguageFileShowsTheFatalMessageAndNeverTheMainScreen) {
  write_language_file("GUX.EN", "English");
  EXPECT_EQ(run({"de"}), 1);
  ExpectedScreen e(testing::kWhiteOnBlack);
  e.put(3, 1, "Velomar, Version 4.0", 15, 0);
  e.put(6, 1, "Fatal Error:  File GUX.DE  not found on current directory.", 15, 0);
  EXPECT_TRUE(same_screen(e.frame, screen.frame()));
  // No key was queued and none may be asked for, so the program ends without waiting at the
  // message.
  EXPECT_EQ(term.keys_read(), 0u);
  EXPECT_EQ(term.beeps, 1);
}

TEST_F(StartUp, AShortLanguageFileEndsTheProgramLikeAMissingOne) {
  // 100 of the 180 lines: the file is found, so the message must speak of reading it and not of
  // looking it up.
  write_language_file("GUX.XX", "Short", 100);
  EXPECT_EQ(run({"xx"}), 1);
  ExpectedScreen e(testing::kWhiteOnBlack);
  e.put(3, 1, "Velomar, Version 4.0", 15, 0);
  e.put(6, 1, "Fatal Error:  File GUX.XX  cannot be read completely.", 15, 0);
  EXPECT_TRUE(same_screen(e.frame, screen.frame()));
  EXPECT_EQ(term.keys_read(), 0u);
  EXPECT_EQ(term.beeps, 1);
}

struct IntroFirstCase {
  const char* behaviour;
  std::size_t line_count;  // of GUX.XX; 0 for no file at all
  // Just the start of the row; the test compares as many characters as this text has.
  const char* fatal_row_6;
};

void PrintTo(const IntroFirstCase& c, std::ostream* os) {
  *os << c.behaviour;
}

class IntroFirst : public StartUp, public ::testing::WithParamInterface<IntroFirstCase> {};

// The intro announces the work of start-up, so it must be in view while that work runs:
// when the lookup or the reading of the language file fails, it was shown before.
TEST_P(IntroFirst, TheIntroIsPresentedBeforeTheLanguageFileIsLookedUpAndRead) {
  const IntroFirstCase& c = GetParam();
  // A count of 0 skips the call, since the helper would otherwise create an empty file, which is
  // not the same as a missing one.
  if (c.line_count > 0) write_language_file("GUX.XX", "Short", c.line_count);
  EXPECT_EQ(run({"xx"}), 1);
  // Exactly two frames reach the terminal, the intro and then the fatal message. This has to be an
  // ASSERT because both are indexed below.
  ASSERT_EQ(term.presented.size(), 2u);
  EXPECT_EQ(term.presented[0].text(23, 20, 35), " Working... Just a moment, please. ");
  EXPECT_EQ(term.presented[0].text(18, 8, 11), "Version 4.0");
  EXPECT_EQ(term.presented[1].text(6, 1, int(std::strlen(c.fatal_row_6))), c.fatal_row_6);
}

INSTANTIATE_TEST_SUITE_P(
    StartUp, IntroFirst,
    ::testing::Values(IntroFirstCase{"NoLanguageFile", 0, "Fatal Error:  File GUX.XX  not found"},
                      IntroFirstCase{"AShortLanguageFile", 100,
                                     "Fatal Error:  File GUX.XX  cannot be read"}),
    [](const ::testing::TestParamInfo<IntroFirstCase>& info) {
      return std::string(info.param.behaviour);
    });

// The intro screen is overwritten by the main screen before any key is read, so it is
// looked at directly.
class IntroScreen : public ::testing::Test {
 protected:
  // Members are initialised before the constructor body runs, so screen is ready here although it
  // is declared further down.
  IntroScreen() { show_intro_screen(screen); }
  const Cell& at(int row, int col) const { return screen.frame().at(row, col); }

  MemoryTerminal term;
  Screen screen{term};
};

TEST_F(IntroScreen, ShowsTheVersionLinesAndTheBlinkingWorkingNotice) {
  ExpectedScreen e(Cell{' ', 2, 0, false});
  e.put(18, 1, "       Version 4.0, November 1993                     ZEM-GUX Program", 2, 0);
  e.put(19, 48, "Free-Flow Brazil Equations of", 2, 0);
  e.put(20, 56, "ZEM-III Study", 2, 0);
  // The 16 added to the foreground colour makes the text blink: black on 15.
  e.put(23, 20, " Working... Just a moment, please. ", 16 + 0, 15);
  // Rows 3 to 16 are left out here because they hold the box and the long title, which the next
  // two tests examine.
  EXPECT_TRUE(testing::same_rows(e.frame, screen.frame(), 17, 25));
  EXPECT_TRUE(testing::same_rows(e.frame, screen.frame(), 1, 2));
  // The intro must hand the screen on with 15 on 0 as its current colours, whatever it used last.
  EXPECT_EQ(screen.fg(), 15);
  EXPECT_EQ(screen.bg(), 0);
}

TEST_F(IntroScreen, DrawsGuxInBlockLettersInsideASingleLineBox) {
  EXPECT_EQ(at(3, 2).ch, 218);
  EXPECT_EQ(at(3, 40).ch, 191);
  EXPECT_EQ(at(16, 2).ch, 192);
  EXPECT_EQ(at(16, 40).ch, 217);
  for (int col = 3; col <= 39; ++col) {
    EXPECT_EQ(at(3, col).ch, 196) << "top, column " << col;
    EXPECT_EQ(at(16, col).ch, 196) << "bottom, column " << col;
  }
  // Blanks on either side of the top edge prove that it stops at the corners in columns 2 and 40.
  EXPECT_EQ(at(3, 1).ch, ' ');
  EXPECT_EQ(at(3, 41).ch, ' ');
  for (int row = 4; row <= 15; ++row) {
    EXPECT_EQ(at(row, 2).ch, 195) << "left side, row " << row;
    EXPECT_EQ(at(row, 40).ch, 180) << "right side, row " << row;
  }
  // Rows 6 to 13 hold the letters: block characters only, and some on every row.
  for (int row = 6; row <= 13; ++row) {
    // Blanks are allowed inside the letters, so without this count an empty row would pass.
    int blocks = 0;
    for (int col = 3; col <= 39; ++col) {
      const int ch = at(row, col).ch;
      EXPECT_TRUE(ch == ' ' || ch == 219 || ch == 220 || ch == 223)
          << "row " << row << " column " << col << " holds " << ch;
      if (ch != ' ') ++blocks;
    }
    EXPECT_GT(blocks, 0) << "row " << row;
  }
}

TEST_F(IntroScreen, DrawsTheLongTitleInLineCharactersThreeRowsHighFromColumn42) {
  // These codes lie above 127 and may turn negative as char. The cell's code goes through the same
  // conversion below, so the two still compare equal.
  const std::string line_chars = {char(179), char(180), char(191), char(192), char(193), char(194),
                                  char(195), char(196), char(197), char(217), char(218)};
  int drawn_rows = 0;
  // The scan covers the full height of the box, because the test fixes how many rows the title
  // takes and not which ones, apart from row 8 being one of them.
  for (int row = 3; row <= 16; ++row) {
    bool drawn = false;
    for (int col = 42; col <= 80; ++col) {
      const char ch = char(at(row, col).ch);
      EXPECT_TRUE(ch == ' ' || line_chars.find(ch) != std::string::npos)
          << "row " << row << " column " << col;
      drawn = drawn || ch != ' ';
    }
    if (drawn) ++drawn_rows;
  }
  EXPECT_EQ(drawn_rows, 3);
  EXPECT_NE(at(8, 42).ch, ' ');
  // Columns 1 to 80 take in the box as well as the title, so both must be drawn in colour 2 on 0,
  // blanks included.
  for (int row = 3; row <= 16; ++row) {
    for (int col = 1; col <= 80; ++col) {
      EXPECT_EQ(at(row, col).fg, 2) << "row " << row << " column " << col;
      EXPECT_EQ(at(row, col).bg, 0) << "row " << row << " column " << col;
    }
  }
}

}  // namespace
}  // namespace gux
