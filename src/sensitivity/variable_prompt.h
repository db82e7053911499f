// The variable prompts of the sensitivity analyses and the choice of the input to vary.
#pragma once

#include <optional>
#include <string_view>

#include "shell/app.h"

namespace gux {

// The table's prompt shows its text and the answer in blinking yellow; the chart's and
// the matrix's show the text in blinking yellow and then, in bright white, one blank and
// the answer. Both end in bright white on black.
enum class VariablePromptStyle { kTable, kChartAndMatrix };

// Reads the number typed at a variable prompt (a strict numeric prompt).
float variable_prompt(Screen& screen, std::string_view text, VariablePromptStyle style);

// A variable chosen from the list: the number as typed, the list number it picks and the
// input index that entry names.
struct VariableChoice {
  float typed = 0;
  int list_number = 0;
  int input = 0;
};

// The List of Variables screen, then the prompt. None when the number typed lies outside
// 1 to 65: the analysis ends without a message.
std::optional<VariableChoice> choose_variable(App& app, std::string_view text,
                                              VariablePromptStyle style);

// The matrix's second choice: as choose_variable, and none as well when the number typed
// equals the first one as typed (5 and 5 end it; 5 and 5.2 both choose V(8)).
std::optional<VariableChoice> choose_second_variable(App& app, std::string_view text,
                                                     const VariableChoice& first);

}  // namespace gux
