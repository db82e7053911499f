// gux-calc: the scriptable face of the program. It reads saved data sets and writes the
// documents the interactive program makes of them to standard output.
#include "command_line.h"
#include "platform/signals.h"
#include "platform/standard_descriptors.h"

int main(int argc, char** argv) {
  gux::hold_closed_standard_descriptors();
  gux::ignore_file_size_signal();
  gux::ignore_broken_pipe_signal();
  return gux::calc::run_command_line(argc, argv);
}
