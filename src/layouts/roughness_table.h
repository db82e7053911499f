// The roughness sensitivity table as a document: the rows of analyses/roughness_runs.h
// in blocks by curvature, in the text and the delimited layout.
#pragma once

#include "analyses/roughness_runs.h"
#include "core/data_set.h"
#include "core/labels.h"
#include "layouts/document.h"

namespace gux {

// One pass of the table: the standard heading, the heading lines, three blocks of 14 rows,
// and on the screen the pauses after the class name and after each block.
void write_roughness_table(Document& doc, DataSet& data, const LabelTables& labels);

}  // namespace gux
