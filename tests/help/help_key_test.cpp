// F1 on the screens other than the main menu, in the whole program on the in-memory
// terminal with the built help file: each screen that has help text opens its own topic
// at its page, a question under a page of the main screen that page's help, and Enter or
// Esc brings the screen back cell for cell, an answer half typed included. The places
// are those the help source lists.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>

#include "apps/gux/gux_commands.h"
#include "core/help_file_format.h"
#include "core/help_places.h"
#include "platform/key.h"
#include "shell/main_loop.h"
#include "support/data_sets.h"
#include "support/expected_screen.h"
#include "support/scratch_directory.h"
#include "support/test_app.h"

namespace gux {
namespace {

namespace fs = std::filesystem;
using testing::ExpectedScreen;
using testing::kWhiteOnBlack;
using testing::same_screen;

// Page `page` of the built help file, as the viewer shows it when F1 opened it from a
// screen: its 20 records, and the keys' row (and the paging row for a topic of several).
ExpectedScreen help_viewer(int page, bool several_pages) {
  std::ifstream in(fs::path(GUX_BINARY_DIR) / "gux.hlp", std::ios::binary);
  const std::string bytes(std::istreambuf_iterator<char>(in), {});
  ExpectedScreen e(kWhiteOnBlack);
  for (int row = 1; row <= help::kRowsPerPage; ++row) {
    const std::size_t at = std::size_t(page - 1) * help::kPageBytes + std::size_t(row - 1) * 80;
    e.put(row, 1, bytes.substr(at, 80), 15, 0);
  }
  e.put(22, 1, "  Press:  Esc or <Enter> - Return to the screen you were on                   ", 0,
        15);
  if (several_pages) {
    e.put(23, 1, "          PgDn - Display next page           PgUp  - Display previous page    ",
          0, 15);
  }
  return e;
}

int file_page(HelpPlace place) {
  return help::first_page(place.topic) + place.page - 1;
}

struct F1Case {
  const char* name;
  std::string keys;  // typed at the main screen: the screen, where F1 is then pressed
  HelpPlace place;
  Key leave = Key::chr(ascii::kEnter);  // the key that leaves the help
};

void PrintTo(const F1Case& c, std::ostream* os) {
  *os << c.name;
}

using help::help_place_of;
using help::HelpScreen;

const F1Case kCases[] = {
    {"TablesMenu", "t", help_place_of(HelpScreen::kTablesMenu)},
    {"TablesMenuLeftWithEsc", "t", help_place_of(HelpScreen::kTablesMenu), Key::chr(ascii::kEsc)},
    {"TableDestination", "t1\r", help_place_of(HelpScreen::kTableDestination)},
    {"TableFilePrompt", "t1\r3\r", help_place_of(HelpScreen::kTableDestination)},
    {"ReportsMenu", "r", help_place_of(HelpScreen::kReportsMenu)},
    {"ReportDestination", "r1\r", help_place_of(HelpScreen::kReportDestination)},
    {"ListOfVariables", "t2\r1", help_place_of(HelpScreen::kVariableChoice)},
    {"RangeDialog", "t2\r1\r", help_place_of(HelpScreen::kVariableChoice)},
    {"MatrixSecondVariable", "t4\r1\r1\r2\r", help_place_of(HelpScreen::kVariableChoice)},
    {"Chart", "t3\r1\r1\r2\r", help_place_of(HelpScreen::kChart)},
    {"ChartGoToPrompt", "t3\r1\r1\r2\rg", help_place_of(HelpScreen::kChart)},
    {"ChartFilePrompt", "t3\r1\r1\r2\rs", help_place_of(HelpScreen::kChartAndMatrixFiles)},
    {"Matrix", "t4\r1\r1\r2\r2\r1\r2\r", help_place_of(HelpScreen::kMatrix)},
    {"FleetTableMenu", "t5\r", help_place_of(HelpScreen::kFleetTable)},
    {"FleetEditor", "t5\r1\rroad", help_place_of(HelpScreen::kFleetTable)},
    {"ModifyOnInputPage1", "m2", help::input_page_help(1)},
    {"ValueEntryOnInputPage6", "6m3\r12", help::input_page_help(6)},
    {"VehicleSelection", "2m", help::input_page_help(2)},
    {"TitleEditor", "nMy ti", help::input_page_help(1)},
    {"SaveOnResultPage2", "g2s", help::result_page_help(2)},
    {"SaveOnResultPage5", "g5sro", help::result_page_help(5)},
};

class F1OnAScreen : public testing::ScratchDir, public ::testing::WithParamInterface<F1Case> {};

TEST_P(F1OnAScreen, ShowsItsHelpAndThenTheScreenAsItWas) {
  const F1Case& c = GetParam();
  testing::TestApp t;
  t.app.data = testing::complete_data_set();
  t.app.screen.cls();
  t.term.type(c.keys).press_ext(scan::kF1).press(c.leave);
  // The keys end on the screen brought back: the test stops at the next key wanted.
  EXPECT_THROW(run_main_loop(t.app, gux_commands()), KeyScriptExhausted);

  const std::size_t f1 = c.keys.size();
  ASSERT_EQ(t.term.keys_read(), f1 + 3);
  const int page = file_page(c.place);
  const bool several = help::kTopicPages[std::size_t(c.place.topic - 1)] > 1;
  EXPECT_TRUE(same_screen(help_viewer(page, several).frame, t.term.frame_at_key(f1 + 1)))
      << "help page " << page;
  EXPECT_FALSE(t.term.cursor_at_key(f1 + 1).visible);
  EXPECT_TRUE(same_screen(t.term.frame_at_key(f1), t.term.frame_at_key(f1 + 2)));
  EXPECT_EQ(t.term.cursor_at_key(f1 + 2).row, t.term.cursor_at_key(f1).row);
  EXPECT_EQ(t.term.cursor_at_key(f1 + 2).col, t.term.cursor_at_key(f1).col);
  EXPECT_EQ(t.term.cursor_at_key(f1 + 2).visible, t.term.cursor_at_key(f1).visible);
  EXPECT_EQ(t.term.beeps + t.term.clicks, 0);
}

INSTANTIATE_TEST_SUITE_P(Screens, F1OnAScreen, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

class F1AtALinePrompt : public testing::ScratchDir {};

// After the help the question goes on with the answer typed before F1.
TEST_F(F1AtALinePrompt, KeepsTheAnswerTypedSoFar) {
  testing::TestApp t;
  t.app.data = testing::complete_data_set();
  t.app.screen.cls();
  t.term.type("m2").press_ext(scan::kF1).enter().type("\r7\rqy\r");
  run_main_loop(t.app, gux_commands());
  EXPECT_EQ(t.app.data.v(4), 7);
  EXPECT_EQ(t.term.frame_at_key(4).text(21, 3, 50),
            "Enter the number of the item you wish to modify: 2");
}

// resources/help/screens.txt names every place of the program's list, with its topic
// and page, and no other.
TEST(HelpSource, ListsTheHelpPlaceOfEveryScreen) {
  std::ifstream in(fs::path(GUX_SOURCE_DIR) / "resources" / "help" / "screens.txt");
  ASSERT_TRUE(in) << "no resources/help/screens.txt";
  std::map<std::string, HelpPlace> listed;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string name;
    HelpPlace place;
    words >> name >> place.topic >> place.page;
    EXPECT_TRUE(words) << line;
    EXPECT_TRUE(listed.emplace(name, place).second) << name << " listed twice";
  }
  std::map<std::string, HelpPlace> program;
  for (const help::ScreenHelp& s : help::kScreenHelp) {
    program.emplace(s.name, s.place);
    EXPECT_TRUE(s.place.topic >= 1 && s.place.topic <= help::kTopicCount) << s.name;
    EXPECT_TRUE(s.place.page >= 1 && s.place.page <= help::kTopicPages[s.place.topic - 1])
        << s.name;
  }
  EXPECT_EQ(listed, program);
}

}  // namespace
}  // namespace gux
