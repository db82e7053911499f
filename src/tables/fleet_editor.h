// The fleet list editor: the file names and ADT texts edited in place, cell by cell, on
// the fleet screen, with the message for a vehicle file that cannot be found.
#pragma once

#include <string>

#include "shell/app.h"

namespace gux {

// Clears rows 16 to 23, shows the key guide and edits the cells from row 1's file name:
// Enter and Down move to the next row, Up to the previous one, PgUp to row 1, PgDn to
// row 10, Tab to the other column; Esc leaves. A file name without a dot gets ".gux"; a
// name whose file cannot be found (53 or 64) shows the file message and is cleared; an
// ADT that is not above 0 becomes "0.0". The cells are stored without leading blanks.
void edit_fleet_list(App& app);

// The fleet's own handling of a vehicle file that cannot be found, under the continuing
// error handling: rows 16 to 23 cleared, "Error: File NAME not found" at row 18, the
// continue prompt in black on white at row 21 until a key, rows 16 to 23 cleared again and
// the short key guide from row 17. `name` is shown without its trailing blanks.
void show_fleet_file_message(Screen& screen, const std::string& name);

}  // namespace gux
