#include "core/variable_list.h"

#include <array>
#include <cassert>
#include <cmath>

namespace gux {

namespace {

// Runs of consecutive inputs, in list order: the data items of pages 1 and 3 to 9 that
// make sense to vary, and V(2) last.
struct Run {
  int first;
  int last;
};
constexpr std::array<Run, 11> kRuns{{{4, 10},
                                     {27, 36},
                                     {40, 45},
                                     {52, 55},
                                     {57, 58},
                                     {63, 72},
                                     {74, 96},
                                     {99, 99},
                                     {100, 100},
                                     {103, 103},
                                     {2, 2}}};

constexpr std::array<int, kVariableListSize> build_list() {
  std::array<int, kVariableListSize> list{};
  size_t k = 0;
  for (const Run& run : kRuns) {
    for (int i = run.first; i <= run.last; ++i) list[k++] = i;
  }
  return list;
}

constexpr std::array<int, kVariableListSize> kList = build_list();
static_assert(kList[64] == 103 && kList[65] == 2, "the runs fill exactly 66 entries");

}  // namespace

int variable_input(int list_number) {
  assert(list_number >= 1 && list_number <= kVariableListSize);
  return kList[size_t(list_number - 1)];
}

std::optional<int> chosen_list_number(float typed) {
  if (!(typed >= 1 && typed <= kChoosableVariables)) return std::nullopt;
  return int(std::nearbyint(typed));  // ties to even in the default rounding mode
}

}  // namespace gux
