// Standard input, output and error of gux-calc, read and written whole.
#pragma once

#include <string>
#include <string_view>

namespace gux::calc {

// Standard input up to its end (at most its first MiB). Read errors throw the mapped Failure.
std::string read_standard_input();

// Writes all bytes; a failed write (a full disk behind a redirection) throws the mapped Failure,
// and a reader that went away ends the program quietly with status 141, as SIGPIPE would.
void write_standard_output(std::string_view bytes);

// Writes lines that carry a file's cells (the sections' ids and kept columns) as
// write_standard_output does: to a terminal with their control characters escaped
// (escaped_terminal_lines), so that a cell cannot retitle or clear it; to a file or a pipe
// as they are.
void write_cell_lines(std::string_view bytes);

// Writes all bytes it can; errors on standard error have nowhere to be reported.
void write_standard_error(std::string_view bytes);

// Writes a message to standard error with its control bytes escaped (escaped_message_text):
// the way every message of gux-calc goes, since it may quote a file's text or name.
void write_message(std::string_view message);

}  // namespace gux::calc
