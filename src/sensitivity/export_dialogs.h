// The dialogs of the matrix and chart screens that send what is shown elsewhere: the
// file name prompts of the saves, with the replace question for the delimited files, and
// the printing notice; then one file or print job written whole.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/text_channel.h"
#include "shell/app.h"

namespace gux {

using PageWriter = std::function<void(TextChannel&)>;

// Rows 3 to `last_row` cleared, `prompt` at row 10, column 1, the name read after it;
// the existence test, the continuing error handling armed, and for a file that exists the
// replace question (may_write_file). The name, or empty when none
// was typed (then nothing is tested or armed) or the answer was not Y.
std::string ask_delimited_file(App& app, int last_row, std::string_view prompt);

// The graph and plain matrix dialogs: rows 3 to 19 cleared, `heading` at row 10,
// "Enter filename: " at row 12 and the numeric prompt "Multiplier: " at row 13 (not asked
// when no name was typed). A file that exists is replaced without a question.
struct GraphFileAnswer {
  std::string name;  // as typed, without blanks around it
  float multiplier = 0;
};
GraphFileAnswer ask_graph_file(App& app, std::string_view heading);

// Nothing for an empty name; otherwise the file created (or emptied), written and closed
// under the error policy.
void write_export_file(App& app, const std::string& name, const PageWriter& write);

// Rows 3 to `last_row` cleared, `notice` at row 10, column 1, and the page written to
// the printer as one job.
void print_page(App& app, int last_row, std::string_view notice, const PageWriter& write);

}  // namespace gux
