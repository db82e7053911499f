// The names, labels and titles of the documents for scripts.
#include "core/script_names.h"

#include <gtest/gtest.h>

namespace gux {
namespace {

LabelTables labels_with(int input, const std::string& input_line, int result,
                        const std::string& result_line) {
  LabelTables labels;
  labels.input.at(size_t(input - 1)) = input_line;
  labels.result.at(size_t(result - 1)) = result_line;
  return labels;
}

TEST(ScriptNames, LabelsComeWithoutTheBlanksThatLayThemOutOnTheScreen) {
  // An input's text from character 4, a result's from character 2; \x82 is an e acute.
  const LabelTables labels = labels_with(4, "I4 Roughness (IRI)   ", 14, "    Fuel co\x82t    ");
  EXPECT_EQ(input_label_text(labels, 4), "Roughness (IRI)");
  EXPECT_EQ(result_label_text(labels, 14), "Fuel co\xc3\xa9t");
  EXPECT_EQ(input_heading(4, &labels), "V(4) Roughness (IRI)");
  EXPECT_EQ(result_heading(14, &labels), "R(14) Fuel co\xc3\xa9t");
  EXPECT_EQ(result_heading(15, &labels), "R(15)") << "a blank label";
  EXPECT_EQ(result_heading(14, nullptr), "R(14)");
  EXPECT_EQ(input_name(4), "V4");
  EXPECT_EQ(result_name(14), "R14");
}

TEST(ScriptNames, TheTitleLosesOnlyTheBlanksNameFillsItUpWith) {
  EXPECT_EQ(title_text("  Ring road" + std::string(64, ' ')), "  Ring road");
  EXPECT_EQ(title_text(std::string(75, ' ')), "");
  EXPECT_EQ(title_text(""), "");
}

}  // namespace
}  // namespace gux
