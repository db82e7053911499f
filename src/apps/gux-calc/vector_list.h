// The lists of what the sections file and the result columns name: `gux-calc inputs`
// (every input with its page, item, label, unit, valid range and part) and `gux-calc
// results` without a FILE (every computed result with its page, line, label and unit).
#pragma once

#include <string>

#include "core/labels.h"

namespace gux::calc {

enum class ListFormat { kText, kCsv, kJson };

// `labels` may be null (no language file): the label column is then empty (json null).
std::string render_input_list(ListFormat format, const LabelTables* labels);
std::string render_result_list(ListFormat format, const LabelTables* labels);

ListFormat list_format_named(const std::string& name);

}  // namespace gux::calc
