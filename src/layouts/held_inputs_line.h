// The heading lines of the tables that name two inputs held fixed, with their values:
// "Uphill grade ... 3.00 ... Surface ... 1".
#pragma once

#include "core/labels.h"
#include "core/vectors.h"
#include "layouts/document.h"

namespace gux {

struct HeldInputs {
  int left = 0;                         // the input on the left
  int left_label_end = 33;              // text layout: its label from character 4 to this one
  int left_value_at = 32;               // text layout: its value at margin + this column
  const char* left_picture = "###.##";  // text layout; the delimited one is "#####.##"
  int right = 0;                        // the input on the right, label characters 4 to 31
  const char* right_picture = "#########";
};

// The three lines of road inputs the cost tables hold fixed: inputs 5 to 7 on the left.
inline constexpr HeldInputs kRoadHeldInputs[] = {
    {5, 33, 32, "###.##", 3, "#########"},
    {6, 33, 32, "###.##", 11, "#########"},
    {7, 33, 32, "###.##", 10, "######.##"},
};

// Text layout: at the margin the left label, its value at margin + left_value_at, the
// right label at margin + 40 and its value at margin + 70. Delimited layout: a double
// quote, the left label (characters 4 to 31), blanks to column 30, the left value with
// "#####.##", blanks to column 40, the right label, blanks to column 70 and the right
// value; no closing quote and no commas.
void write_held_inputs(Document& doc, const InputVector& v, const LabelTables& labels,
                       const HeldInputs& line);

// The vehicle class name of V(13): at the margin in the text layout, as one quoted string
// in the delimited layout.
void write_vehicle_class_line(Document& doc, const InputVector& v, const LabelTables& labels);

}  // namespace gux
