// The three renderings of the result vector that gux-calc prints: text, csv and json.
#pragma once

#include <string>

#include "calc_options.h"
#include "core/labels.h"
#include "core/vectors.h"

namespace gux::calc {

// The shortest text that reads back to the same float: "0.5", "-3", "1e+07".
std::string value_text(float value);

// The label of result i as printed: from character 2, trailing blanks dropped, in UTF-8.
std::string printed_result_label(const LabelTables& labels, int i);

// R(1) to R(72) in the chosen format; `labels` may be null (no language file): text then
// prints index and value only, csv an empty label and json a null one. Titles and labels
// are written in UTF-8.
std::string render_results(OutputFormat format, const std::string& title, const ResultVector& r,
                           const LabelTables* labels);

}  // namespace gux::calc
