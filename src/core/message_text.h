// Messages for a terminal: text from files (a section id, a file name) may hold control
// bytes that would retitle, clear or move about the user's terminal if written raw.
#pragma once

#include <string>
#include <string_view>

namespace gux {

// `message` with every control character escaped as a JSON string escapes it (ESC as
// \u001b, BEL as \u0007, a CR as \r, DEL and the C1 controls too) and every byte that is
// not part of well-formed UTF-8 as \xNN; its line ends (LF) are kept, and nothing else
// changes, backslashes and quotes included.
std::string escaped_message_text(std::string_view message);

// Lines of a document for a terminal (csv or json lines made from a file's cells): escaped
// as escaped_message_text escapes a message, with the CR of each CR LF line end kept.
std::string escaped_terminal_lines(std::string_view lines);

}  // namespace gux
