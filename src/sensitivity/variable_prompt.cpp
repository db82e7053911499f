/*
 * Turns a number typed below the variable list into the input to vary. The choose functions draw
 * the list first, because the prompt is printed where the list leaves the cursor, and then map the
 * number through choice_of. An empty result tells the caller that there is nothing to vary.
 */
#include "sensitivity/variable_prompt.h"

#include "core/numeric_prompt.h"
#include "core/variable_list.h"
#include "platform/colours.h"
#include "platform/line_prompt.h"
#include "sensitivity/variable_list_screen.h"

namespace gux {

namespace {

// Keeps the raw number beside the list number, since choose_second_variable compares raw numbers.
std::optional<VariableChoice> choice_of(float typed) {
  const std::optional<int> k = chosen_list_number(typed);
  if (!k) return std::nullopt;
  return VariableChoice{typed, *k, variable_input(*k)};
}

}  // namespace

float variable_prompt(Screen& screen, std::string_view text, VariablePromptStyle style) {
  screen.color(colour::blinking(colour::kYellow), colour::kBlack);
  if (style == VariablePromptStyle::kTable) {
    const float typed = numeric_prompt(screen, text);
    screen.color(colour::kWhite, colour::kBlack);
    return typed;
  }
  // The words in their colour and the answer after them, both again after a slip.
  for (;;) {
    // Set again on each round, because the answer's colour is white by the time a slip is found.
    screen.color(colour::blinking(colour::kYellow), colour::kBlack);
    screen.print(text);
    screen.color(colour::kWhite, colour::kBlack);
    if (const std::optional<float> typed = parse_strict_number(line_prompt(screen, " "))) {
      return *typed;
    }
    redo_from_start(screen);
  }
}

std::optional<VariableChoice> choose_variable(App& app, std::string_view text,
                                              VariablePromptStyle style) {
  show_variable_list(app);
  return choice_of(variable_prompt(app.screen, text, style));
}

std::optional<VariableChoice> choose_second_variable(App& app, std::string_view text,
                                                     const VariableChoice& first) {
  show_variable_list(app);
  const float typed = variable_prompt(app.screen, text, VariablePromptStyle::kChartAndMatrix);
  // Tested before the list lookup, so a repeated number ends the choice whatever entry it would
  // pick.
  if (typed == first.typed) return std::nullopt;
  return choice_of(typed);
}

}  // namespace gux
