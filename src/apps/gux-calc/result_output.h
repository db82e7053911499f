// The three renderings of the result vector that gux-calc prints: text, csv and json.
#pragma once

#include <string>

#include "core/labels.h"
#include "core/vectors.h"

namespace gux::calc {

enum class OutputFormat { kText, kCsv, kJson };

// The label of result i as printed: from character 2, trailing blanks dropped, each byte
// as the glyph the screen shows for it, in UTF-8 (so no control byte reaches a terminal).
std::string printed_result_label(const LabelTables& labels, int i);

// R(1) to R(72) in the chosen format; `labels` may be null (no language file): text then
// prints index and value only, csv an empty label and json a null one. Titles and labels
// are written as printed_result_label writes them.
std::string render_results(OutputFormat format, const std::string& title, const ResultVector& r,
                           const LabelTables* labels);

}  // namespace gux::calc
