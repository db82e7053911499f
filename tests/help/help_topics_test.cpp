#include "help/help_topics.h"

#include <gtest/gtest.h>

#include <map>

#include "shell/main_menu.h"

namespace gux::help {
namespace {

// F5 on each item of the main menu shows that command's topic of the help file, every
// item its own: the help's one map covers the whole menu.
TEST(HelpTopics, EveryMainMenuItemLeadsToItsCommandsTopic) {
  const std::map<char, int> expected = {{'I', 3},  {'M', 4},  {'S', 5},  {'L', 6},
                                        {'G', 7},  {'D', 8},  {'N', 9},  {'R', 10},
                                        {'T', 11}, {'F', 12}, {'C', 13}, {'Q', 14}};
  std::map<char, int> shown;
  for (int row = 1; row <= 2; ++row) {
    for (int col = 1; col <= 6; ++col) {
      const char letter = menu_item(row, col).command;
      shown[letter] = topic_of_command(letter);
    }
  }
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(topic_of_command('X'), 0);
}

}  // namespace
}  // namespace gux::help
