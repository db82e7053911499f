// The command line of gux-calc: the commands of the table under one CLI11 app, the
// default command on the app itself, --help and --version, and the exit statuses.
#pragma once

namespace gux::calc {

// Parses the words and runs the command they name: 0 on success, 1 when the command
// failed, 2 for a wrong command line (the message and the usage on standard error).
int run_command_line(int argc, const char* const* argv);

}  // namespace gux::calc
