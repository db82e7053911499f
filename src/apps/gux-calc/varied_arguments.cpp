/*
 * Checks the words that say what a matrix or chart varies and turns them into numbers, inputs and
 * spans. The typed numbers all pass through strict_value first, so the range checks that follow
 * work on a parsed float.
 */
#include "varied_arguments.h"

#include <cmath>
#include <optional>
#include <vector>

#include "command_options.h"
#include "core/numeric_prompt.h"
#include "core/variable_list.h"

namespace gux::calc {

namespace {

// Keeps empty parts: "5::9" gives three with an empty one in the middle, and text without the
// separator gives one.
std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  size_t from = 0;
  for (size_t at; (at = text.find(separator, from)) != std::string::npos; from = at + 1) {
    parts.push_back(text.substr(from, at - from));
  }
  parts.push_back(text.substr(from));
  return parts;
}

}  // namespace

float strict_value(const std::string& option, const std::string& text) {
  const std::optional<float> value = parse_strict_number(text);
  if (!value) throw UsageError(option, "'" + text + "' is not one number");
  return *value;
}

VariedArgument varied_argument(const std::string& option, const std::string& text) {
  const std::vector<std::string> parts = split(text, ':');
  if (parts.size() != 3) throw UsageError(option, "give N:MIN:MAX");
  VariedArgument a;
  a.typed = strict_value(option, parts[0]);
  const std::optional<int> k = chosen_list_number(a.typed);
  if (!k) throw UsageError(option, "the variable number must lie from 1 to 65");
  a.varied = {variable_input(*k), strict_value(option, parts[1]), strict_value(option, parts[2])};
  return a;
}

int shown_number(const std::string& option, const std::string& text) {
  // Zero lies outside 1 to 69, so it can stand for a number that was refused.
  const int n = go_to_number(strict_value(option, text), 0);
  if (n == 0) throw UsageError(option, "the number must lie from 1 to 69");
  return n;
}

std::pair<int, int> shown_span(std::optional<int> chosen) {
  return chosen ? std::make_pair(*chosen, *chosen)
                : std::make_pair(kFirstShownResult, kLastShownResult);
}

int position_number(const std::string& option, const std::string& text, int last) {
  const float n = strict_value(option, text);
  // The negated form also refuses NaN, which fails both comparisons. With last = 5, 7 fails the
  // range and 2.5 fails the floor test, so the conversion to int below loses nothing.
  if (!(n >= 1 && n <= float(last)) || n != std::floor(n)) {
    throw UsageError(option, "give a whole number from 1 to " + std::to_string(last));
  }
  return int(n);
}

}  // namespace gux::calc
