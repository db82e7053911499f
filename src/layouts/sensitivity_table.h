// The one-variable sensitivity table as a document: each row with the eleven cost shares,
// the total, the speed and the change of the total against the comparison value; in the
// text, delimited and dump layouts.
#pragma once

#include "analyses/sensitivity_rows.h"
#include "core/data_set.h"
#include "core/labels.h"
#include "layouts/document.h"

namespace gux {

// Writes the table in doc's layout: the heading, one row per row value (each after
// setting V(p), the refresh when p is V(8), and the cost model), an empty line, and the
// pause on the screen. The inputs are left at the last row: the caller puts them back.
void write_sensitivity_table(Document& doc, DataSet& data, const LabelTables& labels,
                             const SensitivityTable& table);

}  // namespace gux
