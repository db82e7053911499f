// The names and texts of the documents written for scripts (csv, json, the Python module's
// frames): an input is V4 and a result R13, as the sections file and `gux-calc results`
// name them; labels and titles come without the blanks that lay them out on the screen,
// in UTF-8.
#pragma once

#include <string>

#include "core/labels.h"

namespace gux {

std::string input_name(int i);   // "V4"
std::string result_name(int i);  // "R13"

// The label lists and tables print (input from character 4, result from character 2),
// without leading or trailing blanks.
std::string input_label_text(const LabelTables& labels, int i);
std::string result_label_text(const LabelTables& labels, int i);

// The heading a column of V(i) or R(i) gets where labels are asked for: "R(13) Total cost
// (per 1000 vehicle-km)"; "R(13)" alone without labels or for a blank label.
std::string input_heading(int i, const LabelTables* labels);
std::string result_heading(int i, const LabelTables* labels);

// The report title without the blanks the Name command fills it up with.
std::string title_text(const std::string& title);

}  // namespace gux
