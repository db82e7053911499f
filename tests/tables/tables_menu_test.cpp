#include "tables/tables_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "layouts/table_fixture.h"
#include "support/expected_screen.h"
#include "support/printed_case_name.h"
#include "support/test_app.h"

namespace gux {
namespace {

using testing::ExpectedScreen;

// A complete data set and a menu whose choices only record that they ran.
struct MenuApp : testing::TestApp {
  TableChoices choices;
  std::vector<int> ran;

  MenuApp() {
    app.data = testing::road_data_set();
    for (int choice : {1, 2, 6}) {
      choices.entries[choice] = [this, choice](App&) { ran.push_back(choice); };
    }
  }
  void run(const std::string& keys) {
    term.type(keys);
    tables_menu(app, choices);
  }
  // The number of times the menu asked for a selection: the frames that show it.
  int menus_shown() const {
    int shown = 0;
    for (size_t k = 0; k < term.keys_read(); ++k) {
      const Framebuffer& f = term.frame_at_key(k);
      if (f.text(1, 3, 10) == "\xB3 Tables \xB3" && f.text(15, 1, 22) == "Enter your selection: " &&
          f.at(15, 23).ch == ' ' && f.at(15, 24).ch == ' ' && term.cursor_at_key(k).col == 23) {
        ++shown;
      }
    }
    return shown;
  }
};

TEST(TablesMenu, ShowsItsOptionsWithTheRedCaptionRuleAndAsksInYellow) {
  MenuApp t;
  t.screen.color(2, 4);
  t.screen.cls();  // something for the menu to clear
  t.run("7\r");

  ExpectedScreen expected(testing::kWhiteOnBlack);
  expected.caption_rule(" Tables ");
  expected.put(4, 1, "Your options are:", 15, 0);
  expected.put(6, 1, "   1) Roughness Sensitivity Table", 15, 0);
  expected.put(7, 1, "   2) One Variable Sensitivity Table", 15, 0);
  expected.put(8, 1, "   3) One Variable Sensitivity Chart", 15, 0);
  expected.put(9, 1, "   4) Two Variables Sensitivity Matrix", 15, 0);
  expected.put(10, 1, "   5) Vehicle Fleet Operating Costs Table", 15, 0);
  expected.put(11, 1, "   6) Vehicle Operating Costs Coefficients", 15, 0);
  expected.put(13, 1, "   0) Return to the Main Menu", 15, 0);
  expected.put(15, 1, "Enter your selection: ", 14, 0);
  EXPECT_TRUE(testing::same_screen(expected.frame, t.term.frame_at_key(0)));
  EXPECT_EQ(t.term.cursor_at_key(0).row, 15);
  EXPECT_EQ(t.term.cursor_at_key(0).col, 23);

  // The answer is typed on the same row, in yellow too.
  expected.put(15, 23, "7", 14, 0);
  EXPECT_TRUE(testing::same_rows(expected.frame, t.term.frame_at_key(1), 15, 15));
  EXPECT_EQ(t.screen.fg(), 15);
  EXPECT_EQ(t.screen.bg(), 0);
}

struct AnswerCase {
  const char* keys;
  std::vector<int> ran;  // the choices that ran, in order
  int menus;             // how often the menu was shown
};

void PrintTo(const AnswerCase& c, std::ostream* os) {
  *os << '"' << c.keys << '"';
}

class TablesMenuAnswer : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(TablesMenuAnswer, RunsWholeChoicesAndShowsTheMenuAgainForAnyValueFromOneToSix) {
  const AnswerCase& c = GetParam();
  MenuApp t;
  t.run(c.keys);
  EXPECT_EQ(t.ran, c.ran);
  EXPECT_EQ(t.menus_shown(), c.menus);
  EXPECT_EQ(t.term.keys_left(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Answers, TablesMenuAnswer,
                         ::testing::Values(
                             // Outside 1 to 6: back to the main menu at once, without a message.
                             AnswerCase{"7\r", {}, 1}, AnswerCase{"0\r", {}, 1},
                             AnswerCase{"-1\r", {}, 1}, AnswerCase{"abc\r", {}, 1},
                             AnswerCase{"\r", {}, 1}, AnswerCase{"6.5\r", {}, 1},
                             // A fraction inside the range runs nothing and shows the menu again.
                             AnswerCase{"2.5\r0\r", {}, 2}, AnswerCase{"1.0001\r0\r", {}, 2},
                             // Whole choices run their table, then the menu comes again.
                             AnswerCase{"1\r0\r", {1}, 2}, AnswerCase{"6\r2\r9\r", {6, 2}, 3},
                             AnswerCase{"6abc\r0\r", {6}, 2},
                             // A choice nothing is registered for yet shows the menu again.
                             AnswerCase{"3\r4\r5\r0\r", {}, 4}),
                         gux_test::PrintedCaseName());

TEST(TablesMenu, WithIncompleteInputsShowsTheIncompleteInputNoteAndNeverTheMenu) {
  for (int missing : {4, 52, 53, 55, 63}) {
    MenuApp t;
    t.app.data.v(missing) = 0;
    t.run("x");
    EXPECT_EQ(t.term.frame_at_key(0).text(9, 1, 46),
              "The vehicle operating costs cannot be computed")
        << "V(" << missing << ")";
    EXPECT_EQ(t.menus_shown(), 0);
    EXPECT_TRUE(t.ran.empty());
    EXPECT_EQ(t.term.keys_left(), 0u);
  }
  MenuApp no_class;
  no_class.app.data.chosen_class = 0;
  no_class.run("x");
  EXPECT_EQ(no_class.menus_shown(), 0);
  EXPECT_EQ(no_class.term.keys_left(), 0u);
}

TEST(TablesMenu, WithAFixedSpeedOfZeroShowsTheSpeedNoteAndNeverTheMenu) {
  MenuApp t;
  t.app.data.v(102) = 1;
  t.app.data.v(103) = 0;
  t.run("x");
  EXPECT_EQ(t.term.frame_at_key(0).text(9, 1, 30), " If you want to set the vehicl");
  EXPECT_EQ(t.menus_shown(), 0);
  EXPECT_EQ(t.term.keys_left(), 0u);
}

TEST(TableChoices, RegisterTheRoughnessTableAsOneAndTheCoefficientsAsSix) {
  TableChoices choices;
  add_table_choices(choices);
  EXPECT_EQ(choices.entries.size(), 2u);
  EXPECT_TRUE(choices.entries.count(1));
  EXPECT_TRUE(choices.entries.count(6));
}

}  // namespace
}  // namespace gux
