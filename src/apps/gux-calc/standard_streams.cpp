#include "standard_streams.h"

#include <unistd.h>

#include <cerrno>

#include "core/message_text.h"
#include "platform/descriptor_io.h"
#include "platform/os_error.h"
#include "platform/signals.h"

namespace gux::calc {

std::string read_standard_input() {
  // A data set is under 2 KB: an endless input stops after the first MiB and fails to parse.
  constexpr size_t kReadLimit = size_t(1) << 20;
  return read_up_to(STDIN_FILENO, kReadLimit);
}

void write_standard_output(std::string_view bytes) {
  const int error = write_all(STDOUT_FILENO, bytes);
  // A reader that has read enough (`| head`) ends the program quietly, as in any pipeline.
  if (error == EPIPE) end_as_broken_pipe();
  if (error != 0) fail_with_errno(error);
}

void write_cell_lines(std::string_view bytes) {
  static const bool terminal = isatty(STDOUT_FILENO) == 1;
  if (terminal) {
    write_standard_output(escaped_terminal_lines(bytes));
  } else {
    write_standard_output(bytes);
  }
}

void write_standard_error(std::string_view bytes) {
  write_all(STDERR_FILENO, bytes);
}

void write_message(std::string_view message) {
  write_standard_error(escaped_message_text(message));
}

}  // namespace gux::calc
