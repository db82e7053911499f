/*
 * Cuts label lines into the pieces that are displayed, a line too short for a piece giving less
 * text or none.
 */
#include "core/labels.h"

#include <algorithm>

namespace gux {

char label_code(const std::string& line) {
  return line.empty() ? ' ' : line[0];
}

bool is_data_item(const std::string& line) {
  return label_code(line) != '*';
}

std::string label_piece(const std::string& line, int a, int b) {
  const int first = std::max(a, 1);
  const int length = static_cast<int>(line.size());
  // Tested before the subtraction below, so that a short line gives an empty text: for 12 to 36, a
  // line of 11 characters stops here.
  if (first > length || b < first) return {};
  const int last = std::min(b, length);
  return line.substr(first - 1, last - first + 1);
}

std::string screen_text(const std::string& line) {
  return label_piece(line, 2, 61);
}

std::string input_item_text(const std::string& line) {
  return line.size() < 4 ? std::string() : line.substr(3);
}

std::string label_only_text(const std::string& line) {
  return std::string(label_only_view(line));
}

std::string_view label_only_view(std::string_view line) {
  return line.size() < 2 ? std::string_view() : line.substr(1);
}

std::string vehicle_class_name(const LabelTables& labels, int c) {
  // Keeps other numbers from reaching an unrelated label; class 10 reads label 24.
  if (c < 1 || c > 10) return {};
  return label_piece(labels.input_label(14 + c), 12, 36);
}

}  // namespace gux
