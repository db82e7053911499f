#include "core/item_table.h"

#include <array>

namespace gux {

namespace {

// For each input page: how many items it has and the index before its first item.
struct PageItems {
  int count;
  int offset;
};

constexpr std::array<PageItems, 9> kPages{{
    {9, 2},    // page 1: V(3) to V(11)
    {0, 0},    // page 2 selects a vehicle class instead
    {10, 26},  // page 3: V(27) to V(36)
    {6, 39},   // page 4: V(40) to V(45)
    {7, 51},   // page 5: V(52) to V(58)
    {10, 62},  // page 6: V(63) to V(72)
    {11, 73},  // page 7: V(74) to V(84)
    {12, 84},  // page 8: V(85) to V(96)
    {5, 98},   // page 9: V(99) to V(103)
}};

}  // namespace

int item_count(int page) {
  if (page < 1 || page > static_cast<int>(kPages.size())) return 0;
  return kPages[page - 1].count;
}

int item_index(int page, int k) {
  if (k < 1 || k > item_count(page)) return 0;
  return kPages[page - 1].offset + k;
}

int item_number(int index) {
  const int page = page_of(index);
  if (page < 1 || page > static_cast<int>(kPages.size())) return 0;
  const int k = index - kPages[page - 1].offset;
  return k >= 1 && k <= kPages[page - 1].count ? k : 0;
}

}  // namespace gux
