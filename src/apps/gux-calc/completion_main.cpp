// make-gux-calc-completion: writes the bash completion of gux-calc (bash_completion.h)
// to the file named first, for the language codes that follow.
#include <string>
#include <vector>

#include "bash_completion.h"
#include "command_line.h"
#include "command_runner.h"
#include "platform/os_file.h"
#include "standard_streams.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    gux::calc::write_standard_error("usage: make-gux-calc-completion OUTPUT [CODE...]\n");
    return 2;
  }
  const std::vector<std::string> languages(argv + 2, argv + argc);
  const gux::calc::CommandLine command_line;
  try {
    gux::replace_file_contents(argv[1],
                               gux::calc::bash_completion_script(command_line.app(), languages));
  } catch (const gux::Failure& failure) {
    gux::calc::write_standard_error(gux::calc::FileFailure(argv[1], failure).what());
    return 1;
  }
  return 0;
}
