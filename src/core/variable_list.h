// The list of variables the sensitivity analyses may vary: 66 entries, each naming one
// input, and the rule that turns a typed list number into a choice.
#pragma once

#include <optional>

namespace gux {

// Entries on the List of Variables screen; the last (V(2), a label-only line) is shown
// but cannot be chosen.
inline constexpr int kVariableListSize = 66;
inline constexpr int kChoosableVariables = 65;

// The input index of list entry k (1 to 66).
int variable_input(int list_number);

// The list number chosen by the number typed at a variable prompt: none when the number
// lies below 1 or above 65 as typed; otherwise the number rounded to the nearest whole
// number, halves to the even neighbour (4.5 chooses 4, 5.5 chooses 6, 64.6 chooses 65).
std::optional<int> chosen_list_number(float typed);

}  // namespace gux
