// The three renderings of the result vector that gux-calc prints: text, csv and json.
#pragma once

#include <string>

#include "core/labels.h"
#include "core/vectors.h"

namespace gux::calc {

enum class OutputFormat { kText, kCsv, kJson };

// R(1) to R(72) in the chosen format; `labels` may be null (no language file): text then
// prints index and value only, csv an empty label and json a null one.
std::string render_results(OutputFormat format, const std::string& title, const ResultVector& r,
                           const LabelTables* labels);

}  // namespace gux::calc
