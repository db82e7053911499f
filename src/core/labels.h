// The label tables read from the language file, and the pieces of a label line that
// screens, lists and reports show.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/vectors.h"

namespace gux {

struct LabelTables {
  std::array<std::string, kInputCount> input;    // labels of V(1..108)
  std::array<std::string, kResultCount> result;  // labels of R(1..72)

  const std::string& input_label(int i) const { return input.at(i - 1); }
  const std::string& result_label(int i) const { return result.at(i - 1); }
};

// Character 1 of a label line: 'I', 'D', ' ' or '*' (a blank for an empty line).
char label_code(const std::string& line);

// A data item is a line whose code is not '*'.
bool is_data_item(const std::string& line);

// Characters a to b of the line (1-based, inclusive), shorter when the line is.
std::string label_piece(const std::string& line, int a, int b);

// Characters 2 to 61: what the page screen shows.
std::string screen_text(const std::string& line);

// The text lists, reports and tables print: from character 4 for a data item,
// from character 2 for a label-only line or a result label.
std::string input_item_text(const std::string& line);
std::string label_only_text(const std::string& line);
// The same text of a label-only line or result label, as a view into `line`.
std::string_view label_only_view(std::string_view line);

// Characters 12 to 36 of input label 14 + c: the name of vehicle class c (1 to 10).
std::string vehicle_class_name(const LabelTables& labels, int c);

}  // namespace gux
