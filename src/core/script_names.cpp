/*
 * Builds the short names and the headings of inputs and results, V13 or V(13) with its label.
 * Label text is cut and trimmed as code page 437 bytes and converted to UTF-8 last, since the cuts
 * count one byte a character. Without a table, or with a blank label, a heading is the bare name.
 */
#include "core/script_names.h"

#include "platform/cp437_unicode.h"

namespace gux {

namespace {

std::string trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') + 1 - first);
}

std::string heading(const std::string& name, const std::string& label) {
  return label.empty() ? name : name + " " + label;
}

}  // namespace

std::string input_name(int i) {
  return "V" + std::to_string(i);
}

std::string result_name(int i) {
  return "R" + std::to_string(i);
}

std::string input_label_text(const LabelTables& labels, int i) {
  return cp437_to_utf8(trimmed(input_item_text(labels.input_label(i))));
}

std::string result_label_text(const LabelTables& labels, int i) {
  return cp437_to_utf8(trimmed(label_only_text(labels.result_label(i))));
}

std::string input_heading(int i, const LabelTables* labels) {
  return heading("V(" + std::to_string(i) + ")",
                 labels != nullptr ? input_label_text(*labels, i) : "");
}

std::string result_heading(int i, const LabelTables* labels) {
  return heading("R(" + std::to_string(i) + ")",
                 labels != nullptr ? result_label_text(*labels, i) : "");
}

std::string title_text(const std::string& title) {
  // For a title of blanks alone npos + 1 wraps to 0, which gives an empty text. Leading blanks
  // stay, unlike in trimmed().
  return cp437_to_utf8(title.substr(0, title.find_last_not_of(' ') + 1));
}

}  // namespace gux
