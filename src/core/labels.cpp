#include "core/labels.h"

namespace gux {

char label_code(const std::string& line) { return line.empty() ? ' ' : line[0]; }
bool is_data_item(const std::string& line) { return label_code(line) != '*'; }
std::string label_piece(const std::string&, int, int) { return {}; }
std::string screen_text(const std::string&) { return {}; }
std::string input_item_text(const std::string&) { return {}; }
std::string label_only_text(const std::string&) { return {}; }
std::string vehicle_class_name(const LabelTables&, int) { return {}; }

}  // namespace gux
