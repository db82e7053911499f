// The cost coefficients table as a document: the rows and the two fitted curves of
// analyses/cost_coefficients.h in the text and the delimited layout.
#pragma once

#include "analyses/cost_coefficients.h"
#include "core/data_set.h"
#include "core/labels.h"
#include "layouts/document.h"

namespace gux {

// One pass of the table: the standard heading, the heading lines, the 19 rows and the two
// result blocks; on the screen pauses after the class name, after the rows and at the end.
void write_coefficients_table(Document& doc, DataSet& data, const LabelTables& labels);

}  // namespace gux
