#include "core/item_table.h"

#include <gtest/gtest.h>

#include "core/vectors.h"
#include "support/printed_case_name.h"

namespace gux {
namespace {

struct ItemCase {
  int page;
  int k;
  int index;  // 0: the item number names no input
};

// Shown in the test names instead of the case's bytes.
void PrintTo(const ItemCase& c, std::ostream* os) {
  *os << "page=" << c.page << " "
      << "k=" << c.k << " "
      << "index=" << c.index;
}

// Each page with items is probed at its first and last item and one past the end. Page 1 begins at
// index 3, so item 9 is 3 + 9 - 1 = 11 and item 10 gives 0. Page 2 has no items at all.
const ItemCase kItemCases[] = {
    {1, 1, 3},   {1, 2, 4},   {1, 9, 11}, {1, 10, 0},  {1, 0, 0},   {1, -1, 0},  {2, 1, 0},
    {2, 0, 0},   {2, 12, 0},  {3, 1, 27}, {3, 10, 36}, {3, 11, 0},  {4, 1, 40},  {4, 6, 45},
    {4, 7, 0},   {5, 1, 52},  {5, 7, 58}, {5, 8, 0},   {6, 1, 63},  {6, 10, 72}, {6, 11, 0},
    {7, 1, 74},  {7, 11, 84}, {7, 12, 0}, {8, 1, 85},  {8, 12, 96}, {8, 13, 0},  {9, 1, 99},
    {9, 4, 102}, {9, 5, 103}, {9, 6, 0},  {0, 1, 0},   {10, 1, 0},  {-1, 1, 0},  {9, 100, 0},
};

class ItemNumbers : public ::testing::TestWithParam<ItemCase> {};

TEST_P(ItemNumbers, NameTheirFixedInputOrNothing) {
  const ItemCase& c = GetParam();
  EXPECT_EQ(item_index(c.page, c.k), c.index) << "page " << c.page << ", item " << c.k;
}

INSTANTIATE_TEST_SUITE_P(AllPages, ItemNumbers, ::testing::ValuesIn(kItemCases),
                         gux_test::PrintedCaseName());

TEST(ItemCount, IsTheNumberOfItemsOfEachInputPage) {
  // The array is indexed by the page itself, so it needs entries for pages 0 and 10, which lie
  // outside the input pages.
  const int expected[] = {0, 9, 0, 10, 6, 7, 10, 11, 12, 5, 0};  // pages 0 to 10
  for (int page = 0; page <= 10; ++page) {
    EXPECT_EQ(item_count(page), expected[page]) << "page " << page;
  }
  EXPECT_EQ(item_count(-3), 0);
}

// Each item names an input of its own page, in line order, so that the label-only lines
// of a page stand before or after its items.
TEST(ItemNumbers, StayOnTheirPageInLineOrder) {
  for (int page = 1; page <= kInputPages; ++page) {
    int previous = 0;
    for (int k = 1; k <= item_count(page); ++k) {
      const int i = item_index(page, k);
      EXPECT_EQ(page_of(i), page) << "page " << page << ", item " << k;
      // The first item has no predecessor to compare with, as a page may open with label-only
      // lines.
      if (k > 1) {
        EXPECT_EQ(i, previous + 1) << "page " << page << ", item " << k;
      }
      previous = i;
    }
  }
}

// The item number of each input is the item that names it; 0 for the inputs of page 2, the
// label-only lines (V(1), V(2), V(12), V(25), V(26), ...) and V(104) to V(108).
TEST(ItemNumbers, ReadBackFromTheInputTheyName) {
  int named = 0;
  for (int i = 1; i <= kInputCount; ++i) {
    const int k = item_number(i);
    if (k != 0) {
      EXPECT_EQ(item_index(page_of(i), k), i) << "V(" << i << ")";
      ++named;
    }
  }
  EXPECT_EQ(named, 9 + 10 + 6 + 7 + 10 + 11 + 12 + 5);
  for (const int i : {1, 2, 12, 13, 24, 25, 26, 37, 39, 46, 59, 73, 97, 98, 104, 108, 0, 109}) {
    EXPECT_EQ(item_number(i), 0) << "V(" << i << ")";
  }
}

struct PlaceCase {
  int index;
  int page;
  int line;
};

const PlaceCase kPlaces[] = {{1, 1, 1},  {12, 1, 12},  {13, 2, 1}, {24, 2, 12},
                             {97, 9, 1}, {108, 9, 12}, {61, 6, 1}, {72, 6, 12}};

TEST(PagesAndLines, FollowFromTheIndex) {
  for (const PlaceCase& c : kPlaces) {
    EXPECT_EQ(page_of(c.index), c.page) << "index " << c.index;
    EXPECT_EQ(line_of(c.index), c.line) << "index " << c.index;
    // This is the inverse of the two lookups above: for index 108, first_index(9) = 97 and 97 + 12
    // - 1 = 108.
    EXPECT_EQ(first_index(c.page) + c.line - 1, c.index) << "index " << c.index;
  }
}

}  // namespace
}  // namespace gux
