// Numbers and labels in the documents written for scripts (csv, json).
#pragma once

#include <string>

#include "core/json_writer.h"
#include "core/labels.h"

namespace gux::calc {

// The shortest text that reads back to the same float: "0.5", "-3", "1e+07".
std::string value_text(float value);

// A label as a JSON string, as input_label_text and result_label_text give it; null when
// there are no labels.
void write_input_label(JsonWriter& json, const LabelTables* labels, int input);
void write_result_label(JsonWriter& json, const LabelTables* labels, int result);

}  // namespace gux::calc
