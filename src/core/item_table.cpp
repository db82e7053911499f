#include "core/item_table.h"

namespace gux {

int item_count(int) { return 0; }
int item_index(int, int) { return 0; }

}  // namespace gux
