// The report destination menu: print the report or save it as a text file.
#pragma once

#include <optional>
#include <string>

#include "shell/app.h"

namespace gux {

// Where a report goes: printed, or saved to the file typed.
struct ReportDestination {
  float answer = 0;       // as typed, 1.5 included: the layouts eject the page only for 1
  std::string file_name;  // the file to be saved, for the answer 2

  // True when the answer saves to a file (2), false for the printer.
  bool saves_to_file() const;
};

// Shows the menu and reads the answer. For the answer 2 asks for the file name, runs the
// existence test, arms the continuing error handling and asks whether to replace a file
// that exists; a name answered with Enter alone shows the menu again. Nothing when no
// report is to be written: an answer not above 0 or above 2, or a replacement declined.
std::optional<ReportDestination> report_destination_menu(App& app);

}  // namespace gux
