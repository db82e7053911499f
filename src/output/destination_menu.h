// The destination menu of the tables: the screen, the printer, a text file or a delimited
// file, and the replace question for a file that exists.
#pragma once

#include <string>
#include <string_view>

#include "layouts/destination_document.h"
#include "shell/app.h"

namespace gux {

// Where the destination menu sends a table: the destination code and, for a file, its name.
struct Destination {
  int code = destination::kNone;  // 1, 2, 3, 4 or 99; 0 when nothing is to be written
  std::string file_name;          // the file typed for 3, 4 and 99; empty otherwise
};

// Shows the menu and reads the answer: 1, 2, 3, 4 or 99, any other value 0. For 3, 4 and
// 99 asks for the file name, runs the existence test, arms the continuing error handling
// and asks whether to replace a file that exists (anything but Y or y gives 0). A file
// name answered with Enter alone shows the menu again. Shows the Working notice for the
// printer and for a file to be written.
Destination destination_menu(App& app);

// Before a file named at a table, report or export prompt is written: on the next line the
// existence test, the continuing error handling armed and, for a file that exists, the
// Replace question on the line after. False when the user keeps the file as it is.
bool may_write_file(App& app, const std::string& name);

// The selection typed at "Enter your selection: " in yellow on the current row, as a
// number ("2abc" reads 2, text without a number 0).
float read_selection(Screen& screen);

}  // namespace gux
