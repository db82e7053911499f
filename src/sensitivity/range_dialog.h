// The range dialog of the sensitivity analyses: minimum and maximum, and for the table
// also the interval and the comparison value.
#pragma once

#include <optional>

#include "layouts/sensitivity_table.h"
#include "sensitivity/variable_prompt.h"
#include "shell/app.h"

namespace gux {

struct VariableRange {
  float minimum = 0;
  float maximum = 0;
};

// Clears the screen, shows "For: " and characters 4 to 63 of the label of V(p) on row 2,
// and asks "Enter minimum value: " on row 4 and "Enter maximum value: " on row 6 (the
// chart and the matrix).
VariableRange range_dialog(App& app, int p);

// The table's form: the two prompts, then "Enter interval: " on row 8 and "Enter
// comparison value: " on row 10. An interval that would give a row loop without end (0,
// one too small to move the minimum, or more than 10000 rows) is refused with a note on
// the row above the prompt and asked again.
SensitivityRange table_range_dialog(App& app, int p);

// Both inputs of the matrix: the first choice and its range dialog, then the list again,
// the second choice and its range dialog. None when either number is refused or the
// second equals the first as typed.
struct MatrixChoices {
  VariableChoice first;
  VariableRange first_range;
  VariableChoice second;
  VariableRange second_range;
};
std::optional<MatrixChoices> choose_matrix_variables(App& app);

}  // namespace gux
