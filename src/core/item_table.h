// Pages, lines and item numbers of the input and result vectors.
#pragma once

namespace gux {

// Page of index i (pages of 12 lines), its line within the page, first index of page p.
constexpr int page_of(int i) {
  return (i - 1) / 12 + 1;
}
constexpr int line_of(int i) {
  return (i - 1) % 12 + 1;
}
constexpr int first_index(int p) {
  return 12 * p - 11;
}

// Number of items of input page p (0 for page 2, which selects a vehicle class).
int item_count(int page);

// Index of item k on input page p, or 0 when k names no input there.
int item_index(int page, int k);

// The item number that names input V(index) on its page, or 0 when no item does (the
// label-only lines, page 2 and the inputs after V(103)).
int item_number(int index);

}  // namespace gux
